// Opens links in the browser: each address in a new tab, never in the game's own page, with no
// way back from the new tab to the game (no opener, no referrer). Only addresses that leave for
// the web or an app's own scheme are opened; a script address never runs in the page.
#pragma once

#include <string>

#include "engine/host.h"
#include "engine/log.h"

namespace engine::sdl {

class WebLinkOpener : public LinkOpener {
 public:
  explicit WebLinkOpener(Log& log) : log_(log) {}
  void openLink(const std::string& address) override;

 private:
  Log& log_;
};

// Whether the browser may be asked to open `address`: not a script, data or file address.
bool mayOpenInBrowser(const std::string& address);

}  // namespace engine::sdl
