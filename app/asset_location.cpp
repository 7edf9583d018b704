/*
 * Picks the folder the program reads its assets from by testing candidates in order and stopping
 * at the first that holds a catalogue. findAssetRoot records each folder before testing it, so
 * noAssetTreeReason can name those that failed. A chosen folder is the sole candidate: when it
 * holds no tree, the defaults are not tried.
 */
#include "app/asset_location.h"

#include <system_error>

namespace fs = std::filesystem;

bool holdsAssetTree(const fs::path& folder) {
  std::error_code error;
  // The error_code overload makes a path that cannot be examined count as no tree instead of
  // throwing.
  return fs::is_regular_file(folder / "data.plist", error);
}

namespace {

// The folders an unconfigured program tries, in order.
std::vector<fs::path> defaultCandidates(const fs::path& executable) {
  if (executable.empty()) return {};
  const fs::path folder = executable.parent_path();
  // For /opt/bin/hijaiyah, /opt/bin/../share/hijaiyah becomes /opt/share/hijaiyah; this works on
  // the text alone, without reading the disk.
  std::vector<fs::path> candidates{(folder / ".." / "share" / "hijaiyah").lexically_normal()};
  std::error_code error;
  if (fs::is_regular_file(folder / kBuildTreeMark, error)) candidates.push_back(folder / "assets");
  return candidates;
}

}  // namespace

AssetSearch findAssetRoot(const fs::path& executable, const std::string& chosen) {
  const std::vector<fs::path> candidates =
      chosen.empty() ? defaultCandidates(executable) : std::vector<fs::path>{chosen};
  AssetSearch search;
  for (const fs::path& candidate : candidates) {
    search.lookedIn.push_back(candidate.string());
    if (holdsAssetTree(candidate)) {
      search.found = candidate.string();
      break;
    }
  }
  return search;
}

std::string noAssetTreeReason(const AssetSearch& search) {
  std::string folders;
  for (const std::string& folder : search.lookedIn)
    folders += (folders.empty() ? "" : " nor in ") + folder;
  if (folders.empty()) folders = "any folder (the program cannot tell where it is)";
  return "no asset tree (its catalogue data.plist) in " + folders +
         "; reinstall the program or name the tree with --assets DIR";
}

fs::path runningExecutable() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self;
}
