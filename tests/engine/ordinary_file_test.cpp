/*
 * Checks that a file is read whole within a byte limit, and that a folder, device, pipe, missing
 * or oversized file gives an error naming its path.
 */
#include "engine/ordinary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each test works in its own temporary folder, removed with its contents afterwards.
struct OrdinaryFile : ::testing::Test {
  OrdinaryFile() {
    // A writable array, because mkdtemp fills in the X characters in place.
    char pattern[] = "/tmp/hijaiyah-file-XXXXXX";
    dir = mkdtemp(pattern);
  }
  ~OrdinaryFile() override { fs::remove_all(dir); }
  std::string dir;
};

TEST_F(OrdinaryFile, ReadsAWholeFileUpToItsLimit) {
  std::ofstream(dir + "/script") << "wait 1\nquit\n";
  // The text is 12 bytes, so a file exactly at the limit is accepted; a limit of 11 refuses it
  // below.
  EXPECT_EQ(engine::readOrdinaryFile(dir + "/script", 12), "wait 1\nquit\n");
}

TEST_F(OrdinaryFile, AnythingElseIsOneErrorNamingThePath) {
  std::ofstream(dir + "/big") << "wait 1\nquit\n";
  ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* why;
  };
  const Case cases[] = {
      {dir, "a folder, not a file"},
      {"/dev/zero", "not an ordinary file"},    // would never end
      {dir + "/pipe", "not an ordinary file"},  // would wait for a writer
      {dir + "/missing", "No such file or directory"},
      {dir + "/big", "larger than 11 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      engine::readOrdinaryFile(c.path, 11);
      // A non-fatal failure, so the remaining paths are still tried.
      ADD_FAILURE() << "read";
    } catch (const engine::FileError& e) {
      EXPECT_EQ(std::string(e.what()), c.path + ": " + c.why);
    }
  }
}

}  // namespace
