// Opens links with the desktop's opener, `xdg-open ADDRESS`, started directly with an argument
// vector (no shell ever sees the address). Each started opener is waited for on a thread of
// its own, so none is left behind as a zombie however long the app runs.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "engine/host.h"
#include "engine/log.h"

namespace engine::sdl {

class XdgLinkOpener : public LinkOpener {
 public:
  // `program` is looked up on PATH unless it holds a '/'.
  explicit XdgLinkOpener(Log& log, std::string program = "xdg-open");
  // Openers still running are left to finish by themselves.
  ~XdgLinkOpener() override;
  XdgLinkOpener(const XdgLinkOpener&) = delete;
  XdgLinkOpener& operator=(const XdgLinkOpener&) = delete;

  void openLink(const std::string& address) override;
  // Blocks until every opener started so far has ended.
  void waitForOpeners();

 private:
  Log& log_;
  std::string program_;
  std::vector<std::thread> waiters_;
};

}  // namespace engine::sdl
