// Where the program finds its asset tree. --assets names it; otherwise an installed program
// reads the tree beside it (prefix/bin/hijaiyah reads prefix/share/hijaiyah), and a program in
// its build folder reads the tree the build made there, which the build marks with a file
// beside the program. Nothing of the machine the program was built on is compiled into it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The file a build writes beside the program it makes: its asset tree is `assets/` there.
inline constexpr const char* kBuildTreeMark = "hijaiyah-build-tree";

struct AssetSearch {
  std::optional<std::string> found;   // the tree, when one of the folders holds it
  std::vector<std::string> lookedIn;  // every folder tried, in order
};

// A folder holds an asset tree when its catalogue (data.plist) is there.
bool holdsAssetTree(const std::filesystem::path& folder);

// The tree `--assets` names (`chosen`, when not empty), else the installed one relative to
// `executable`, else its build folder's when the mark is there.
AssetSearch findAssetRoot(const std::filesystem::path& executable, const std::string& chosen);

// Why the program cannot start when no tree was found, naming where it was looked for: one
// line, starting in lower case (it follows the program's name on stderr).
std::string noAssetTreeReason(const AssetSearch& search);

// The running program's own file, symbolic links resolved; empty when it cannot be told.
std::filesystem::path runningExecutable();
