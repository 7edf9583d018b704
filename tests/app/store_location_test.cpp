// Where the store file is looked for, and the only folder ever made for it.
#include "app/store_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets the environment variables for one test and puts the old values back after it.
class Environment {
 public:
  // Takes both values before the test body changes anything; the destructor puts them back, even
  // when an assertion ended the test early.
  Environment() : dataHome_(remember("XDG_DATA_HOME")), home_(remember("HOME")) {}
  ~Environment() {
    set("XDG_DATA_HOME", dataHome_);
    set("HOME", home_);
  }
  // A copy would put the old values back a second time, perhaps in the middle of another test.
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  // No value removes the variable, which is not the same as setting it to an empty string; the
  // cases below need both.
  static void set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  static std::optional<std::string> remember(const char* name) {
    const char* value = std::getenv(name);
    // Copied into a string, because the pointer from getenv may no longer hold once the variable
    // is changed.
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  std::optional<std::string> dataHome_;
  std::optional<std::string> home_;
};

// One environment and the path it must give. In the first two fields nothing means unset.
struct PathCase {
  const char* label;
  std::optional<std::string> dataHome;
  std::optional<std::string> home;
  std::optional<std::string> expected;  // nothing: nowhere to keep the values
};

// The member does its work by its lifetime: made before the test body and destroyed after it.
class DefaultStorePathTest : public ::testing::TestWithParam<PathCase> {
  Environment saved_;
};

TEST_P(DefaultStorePathTest, FollowsAnAbsoluteXdgDataHomeOrHome) {
  Environment::set("XDG_DATA_HOME", GetParam().dataHome);
  Environment::set("HOME", GetParam().home);
  EXPECT_EQ(defaultStorePath(), GetParam().expected);
}

// An absolute data folder wins, even with no HOME. Unset, empty or relative, it gives way to
// .local/share under HOME, and if HOME is not absolute either there is no path at all.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultStorePathTest,
    ::testing::Values(
        PathCase{"set", "/data/user", "/home/anak", "/data/user/hijaiyah/store.sqlite"},
        PathCase{"empty", "", "/home/anak", "/home/anak/.local/share/hijaiyah/store.sqlite"},
        PathCase{"unset", std::nullopt, "/home/anak",
                 "/home/anak/.local/share/hijaiyah/store.sqlite"},
        // The XDG rules: a relative path is invalid and is ignored.
        PathCase{"relative", "data", "/home/anak", "/home/anak/.local/share/hijaiyah/store.sqlite"},
        PathCase{"no_home", std::nullopt, std::nullopt, std::nullopt},
        PathCase{"empty_home", std::nullopt, "", std::nullopt},
        PathCase{"relative_home", "", "anak", std::nullopt},
        PathCase{"data_home_without_home", "/data/user", std::nullopt,
                 "/data/user/hijaiyah/store.sqlite"}),
    [](const auto& info) { return std::string(info.param.label); });

class PrepareStorePathTest : public ::testing::Test {
 protected:
  PrepareStorePathTest() {
    std::string pattern = ::testing::TempDir() + "hijaiyah-location-XXXXXX";
    // If no folder could be made, root stays empty and does not hold the unfilled pattern.
    if (mkdtemp(pattern.data())) root = pattern;
  }
  ~PrepareStorePathTest() override {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  Environment saved;
  fs::path root;
};

TEST_F(PrepareStorePathTest, AGivenFileNeedsItsFolderAndNothingIsMadeForIt) {
  // Three levels are missing, and the check on "no" below shows that not even the topmost was
  // made.
  const auto deep = root / "no" / "such" / "folder" / "store.sqlite";
  const auto refused = prepareStorePath(deep.string());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.reason(),
            "--store " + deep.string() + ": there is no folder " + deep.parent_path().string());
  EXPECT_FALSE(fs::exists(root / "no"));

  const auto inFolder = prepareStorePath((root / "store.sqlite").string());
  ASSERT_TRUE(inFolder);
  EXPECT_EQ(inFolder.value(), (root / "store.sqlite").string());
  // A bare file name is in the current folder, which exists.
  const auto bare = prepareStorePath("store.sqlite");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare.value(), "store.sqlite");
  // A file where the folder should be is no folder either.
  fs::path file = root / "file";
  // Opening for writing makes an empty file, whose path is then used as if it were a folder.
  FILE* made = std::fopen(file.c_str(), "w");
  ASSERT_NE(made, nullptr);
  std::fclose(made);
  EXPECT_FALSE(prepareStorePath((file / "store.sqlite").string()));
}

TEST_F(PrepareStorePathTest, TheDefaultFolderIsMadeForItsOwnerOnly) {
  // Neither "data" nor "hijaiyah" exists yet, so both levels have to be made.
  Environment::set("XDG_DATA_HOME", (root / "data").string());
  const auto path = prepareStorePath("");
  ASSERT_TRUE(path);
  // Two questions in turn: the result tells whether preparing worked, the optional inside it
  // whether there is a place for the store.
  ASSERT_TRUE(path.value());
  EXPECT_EQ(*path.value(), (root / "data" / "hijaiyah" / "store.sqlite").string());
  for (const auto& made : {root / "data", root / "data" / "hijaiyah"}) {
    SCOPED_TRACE(made);
    struct stat found {};
    ASSERT_EQ(stat(made.c_str(), &found), 0);
    EXPECT_TRUE(S_ISDIR(found.st_mode));
    // The mask drops the file type bits and leaves the permissions: 0700 lets the owner read,
    // write and enter, and gives group and others nothing.
    EXPECT_EQ(found.st_mode & 0777, 0700u);
  }
  EXPECT_FALSE(fs::exists(*path.value())) << "the store makes its own file";
}

TEST_F(PrepareStorePathTest, WithoutHomeThereIsNowhereAndNothingIsMade) {
  Environment::set("XDG_DATA_HOME", std::string("relative"));
  Environment::set("HOME", std::nullopt);
  const auto cwd = fs::current_path();
  // The current folder becomes the empty root, so a folder made from the relative value would show
  // up there. It is set back before the assertions, since it belongs to the whole process and a
  // failed ASSERT would leave the test at once.
  fs::current_path(root);
  const auto path = prepareStorePath("");
  fs::current_path(cwd);
  ASSERT_TRUE(path);
  // Having nowhere to keep values counts as success with no path, not as an error.
  EXPECT_FALSE(path.value());
  EXPECT_TRUE(fs::is_empty(root));
}

}  // namespace
