/*
 * Opens an address in a new browser tab once its scheme has passed a short list of refused ones. A
 * refused address is written to the log and goes no further.
 */
#include "engine/sdl/web_link_opener.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>

namespace engine::sdl {

namespace {

std::string schemeOf(const std::string& address) {
  const auto colon = address.find(':');
  if (colon == std::string::npos) return {};
  std::string scheme = address.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

}  // namespace

bool mayOpenInBrowser(const std::string& address) {
  const std::string scheme = schemeOf(address);
  // What the page itself would run or read is never handed to it.
  return !scheme.empty() && scheme != "javascript" && scheme != "data" && scheme != "file" &&
         scheme != "blob" && scheme != "vbscript";
}

void WebLinkOpener::openLink(const std::string& address) {
  if (!mayOpenInBrowser(address)) {
    log_.write("link: not opened in the browser: " + address);
    return;
  }
  // clang-format off
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, address.c_str());
  // clang-format on
}

}  // namespace engine::sdl
