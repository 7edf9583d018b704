// The asset tree an installed program reads, against the one the build made.
#include "app/asset_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct AssetLocation : ::testing::Test {
  AssetLocation() {
    char pattern[] = "/tmp/hijaiyah-prefix-XXXXXX";
    prefix = mkdtemp(pattern);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "hijaiyah");
  }
  ~AssetLocation() override { fs::remove_all(prefix); }

  fs::path prefix;
  const std::string built = "/build/assets";
};

TEST_F(AssetLocation, AnInstalledProgramReadsTheTreeBesideIt) {
  std::ofstream(prefix / "share" / "hijaiyah" / "data.plist") << "<plist/>";
  EXPECT_EQ(defaultAssetRoot(prefix / "bin" / "hijaiyah", built),
            (prefix / "share" / "hijaiyah").string());
}

TEST_F(AssetLocation, WithoutACatalogueBesideItTheBuiltTreeIsRead) {
  // An empty share/hijaiyah (a half-removed install, an unrelated folder) is not taken.
  EXPECT_EQ(defaultAssetRoot(prefix / "bin" / "hijaiyah", built), built);
  EXPECT_EQ(defaultAssetRoot(fs::path(), built), built);
}

TEST(RunningExecutable, IsThisTestProgram) {
  const fs::path self = runningExecutable();
  ASSERT_FALSE(self.empty());
  EXPECT_EQ(self.filename(), "app_tests");
  EXPECT_TRUE(fs::is_regular_file(self));
}

}  // namespace
