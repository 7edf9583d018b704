// The two asset trees the build makes, for the checks that hold for both: the desktop's and the
// site's, whose voices are encoded lighter from the same samples (tools/assetgen/web_tree.py).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct AssetTree {
  const char* name;  // as the test's name shows it
  const char* folder;
};

inline constexpr AssetTree kAssetTrees[] = {
    {"Desktop", HIJAIYAH_ASSET_DIR},
    {"Web", HIJAIYAH_WEB_ASSET_DIR},
};

inline void PrintTo(const AssetTree& tree, std::ostream* out) {
  *out << tree.name;
}

inline std::string assetTreeName(const ::testing::TestParamInfo<AssetTree>& info) {
  return info.param.name;
}
