// The asset tree a program reads: the one --assets names, else the installed one beside it, else
// its build folder's when the build marked it; and the line that says none was found.
#include "app/asset_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary prefix with an empty installed folder and an empty build
// folder. Neither counts as a tree until a test adds a catalogue, and the destructor removes the
// whole prefix.
struct AssetLocation : ::testing::Test {
  AssetLocation() {
    fs::create_directories(bin);
    fs::create_directories(installed);
    fs::create_directories(bin / "assets");
  }
  ~AssetLocation() override { fs::remove_all(prefix); }

  static void catalogueIn(const fs::path& folder) {
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // search.
    std::ofstream(folder / "data.plist") << "<plist/>";
  }
  void markBuild() const { std::ofstream(bin / kBuildTreeMark) << "a build\n"; }

  static fs::path temporaryFolder() {
    // A writable array, not a pointer to a literal, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/hijaiyah-prefix-XXXXXX";
    return mkdtemp(pattern);
  }

  // Members initialise in this order and before the constructor body, so prefix must stay first:
  // the others are built from it. No file is ever created at program.
  fs::path prefix = temporaryFolder();
  fs::path bin = prefix / "bin";
  fs::path program = bin / "hijaiyah";
  fs::path installed = prefix / "share" / "hijaiyah";
  fs::path built = bin / "assets";
};

TEST_F(AssetLocation, AnInstalledProgramReadsTheTreeBesideIt) {
  catalogueIn(installed);
  catalogueIn(built);
  // Both trees are now acceptable, so the result shows which one wins; lookedIn shows that the
  // search stopped there.
  markBuild();
  const AssetSearch search = findAssetRoot(program, "");
  EXPECT_EQ(search.found, installed.string());
  EXPECT_EQ(search.lookedIn, std::vector<std::string>{installed.string()});
}

TEST_F(AssetLocation, AProgramInItsBuildFolderReadsTheMarkedTree) {
  catalogueIn(built);
  // The catalogue is already in place, so the missing mark alone causes this refusal.
  EXPECT_EQ(findAssetRoot(program, "").found, std::nullopt) << "an unmarked assets/ is not taken";
  markBuild();
  const AssetSearch search = findAssetRoot(program, "");
  EXPECT_EQ(search.found, built.string());
  EXPECT_EQ(search.lookedIn, (std::vector<std::string>{installed.string(), built.string()}));
}

TEST_F(AssetLocation, TheNamedTreeIsTheOnlyOneTried) {
  catalogueIn(installed);
  const fs::path chosen = prefix / "elsewhere";
  // The chosen folder does not exist yet while the installed tree is complete, which proves there
  // is no fallback.
  const AssetSearch missing = findAssetRoot(program, chosen.string());
  EXPECT_EQ(missing.found, std::nullopt);
  EXPECT_EQ(missing.lookedIn, std::vector<std::string>{chosen.string()});
  fs::create_directories(chosen);
  catalogueIn(chosen);
  EXPECT_EQ(findAssetRoot(program, chosen.string()).found, chosen.string());
}

TEST_F(AssetLocation, AFolderWithoutItsCatalogueIsNoTree) {
  // An empty share/hijaiyah (a half-removed install, an unrelated folder) is not taken.
  fs::create_directories(installed / "data.plist" / "inside");  // a folder of that name is not it
  const AssetSearch search = findAssetRoot(program, "");
  EXPECT_EQ(search.found, std::nullopt);
  // With neither a program path nor a named tree, there is no folder to try.
  EXPECT_EQ(findAssetRoot(fs::path(), "").lookedIn, std::vector<std::string>{});
}

TEST_F(AssetLocation, TheReasonNamesEveryFolderTried) {
  // The mark brings the build folder into the search; with no catalogue in either place, both are
  // tried and both fail.
  markBuild();
  const std::string line = noAssetTreeReason(findAssetRoot(program, ""));
  EXPECT_NE(line.find(installed.string()), std::string::npos) << line;
  EXPECT_NE(line.find(built.string()), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
}

TEST(RunningExecutable, IsThisTestProgram) {
  const fs::path self = runningExecutable();
  ASSERT_FALSE(self.empty());
  // Tied to the name of the test executable, so renaming that target means changing this line.
  EXPECT_EQ(self.filename(), "app_tests");
  EXPECT_TRUE(fs::is_regular_file(self));
}

}  // namespace
