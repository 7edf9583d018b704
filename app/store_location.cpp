#include "app/store_location.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// An environment variable holding an absolute path, or nothing.
std::optional<fs::path> absoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// The default folder, with the data-home folders above it that a fresh account may not have
// yet, each made readable by its owner only. A folder that cannot be made shows up as a store
// that cannot be opened, with SQLite's reason.
void makeDefaultFolder(const fs::path& folder) {
  fs::path partial;
  for (const auto& part : folder) {
    partial /= part;
    ::mkdir(partial.c_str(), 0700);  // a folder already there answers EEXIST and stays as it is
  }
}

}  // namespace

std::optional<std::string> defaultStorePath() {
  std::optional<fs::path> dataHome = absoluteFromEnvironment("XDG_DATA_HOME");
  if (!dataHome) {
    const auto home = absoluteFromEnvironment("HOME");
    if (!home) return std::nullopt;
    dataHome = *home / ".local" / "share";
  }
  return (*dataHome / "hijaiyah" / "store.sqlite").string();
}

engine::Result<std::optional<std::string>> prepareStorePath(const std::string& given) {
  if (given.empty()) {
    auto path = defaultStorePath();
    if (path) makeDefaultFolder(fs::path(*path).parent_path());
    return path;
  }
  const fs::path folder = fs::path(given).parent_path();
  std::error_code error;
  if (!folder.empty() && !fs::is_directory(folder, error))
    return engine::Failure{"--store " + given + ": there is no folder " + folder.string()};
  return std::optional<std::string>(given);
}
