#include "engine/sdl/web_progress_transfer.h"

#include <emscripten.h>

#include <filesystem>

namespace engine::sdl {

namespace {

// The copy stays in the page's memory only while the browser takes it as a download.
constexpr const char* kDownloadFolder = "/tmp";

}  // namespace

WebProgressTransfer::WebProgressTransfer(StoreFile& file, Log& log, std::function<void()> shown)
    : StoreTransfer(file, log, kDownloadFolder), shown_(std::move(shown)) {}

void WebProgressTransfer::save() {
  const std::string path = freeName(kDownloadFolder);
  if (!saveTo(path)) return;
  const std::string name = std::filesystem::path(path).filename().string();
  // clang-format off
  EM_ASM({
    if (Module.hijaiyahDownload) Module.hijaiyahDownload(UTF8ToString($0), UTF8ToString($1));
  }, path.c_str(), name.c_str());
  // clang-format on
  tell("Kemajuan diunduh sebagai:", name);
}

bool WebProgressTransfer::load() {
  EM_ASM({
    if (Module.hijaiyahChooseProgress) Module.hijaiyahChooseProgress();
  });
  return false;
}

void WebProgressTransfer::loadChosen(const std::string& path) {
  loadFrom(path);
  std::error_code error;
  std::filesystem::remove(path, error);
  shown_();
}

}  // namespace engine::sdl
