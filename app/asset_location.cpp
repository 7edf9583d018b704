#include "app/asset_location.h"

#include <system_error>

namespace fs = std::filesystem;

std::string defaultAssetRoot(const fs::path& executable, const std::string& builtTree) {
  if (executable.empty()) return builtTree;
  const fs::path installed =
      (executable.parent_path() / ".." / "share" / "hijaiyah").lexically_normal();
  std::error_code error;
  if (fs::is_regular_file(installed / "data.plist", error)) return installed.string();
  return builtTree;
}

fs::path runningExecutable() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self;
}
