#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/sqlite_store.h"
#include "service_test_support.h"

namespace engine {
namespace {

using engine::testing::RecordingLog;
using engine::testing::ScratchFolder;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class StoreTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  RecordingLog log;
  std::string path = (folder.path() / "data" / "hijaiyah" / "store.sqlite").string();
};

struct Entry {
  std::string key;
  std::variant<bool, std::int32_t> value;
};

const std::vector<Entry> kEntries = {
    {"awal", true},
    {"bgmusic_play", false},
    {"peci1", 3},
    {"bermain1", -5},
    {"belajar7", std::numeric_limits<std::int32_t>::max()},
    {"belajar6", std::numeric_limits<std::int32_t>::min()},
    {"a'); DROP TABLE kv; --", 11},
    {"\u062C\u064F\u0632", true},
};

void writeAll(KeyValueStore& store) {
  for (const auto& [key, value] : kEntries) {
    if (const bool* flag = std::get_if<bool>(&value)) {
      store.setBool(key, *flag);
    } else {
      store.setInt(key, std::get<std::int32_t>(value));
    }
  }
}

void expectAll(KeyValueStore& store) {
  for (const auto& [key, value] : kEntries) {
    if (const bool* flag = std::get_if<bool>(&value)) {
      EXPECT_EQ(store.getBool(key), *flag) << key;
      EXPECT_EQ(store.getInt(key), *flag ? 1 : 0) << key;
    } else {
      const auto number = std::get<std::int32_t>(value);
      EXPECT_EQ(store.getInt(key), number) << key;
      EXPECT_EQ(store.getBool(key), number != 0) << key;
    }
  }
}

TEST_F(StoreTest, ValuesOutliveTheStoreObject) {
  {
    SqliteStore store(path, log);
    writeAll(store);
    // Another connection sees every value at once: each write was committed when it returned.
    SqliteStore other(path, log);
    expectAll(other);
  }
  SqliteStore reopened(path, log);
  expectAll(reopened);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(StoreTest, MissingKeysReadAsFalseAndZero) {
  SqliteStore store(path, log);
  store.setInt("peci1", 2);
  EXPECT_FALSE(store.getBool("awal"));
  EXPECT_EQ(store.getInt("bermain4"), 0);
  EXPECT_EQ(store.getInt(""), 0);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(StoreTest, LastWriteWinsWhateverItsType) {
  {
    SqliteStore store(path, log);
    store.setInt("bermain2", 1);
    store.setInt("bermain2", 2);
    store.setBool("awal", true);
    store.setInt("awal", 0);
    store.setInt("baju1", 0);
    store.setBool("baju1", true);
  }
  SqliteStore store(path, log);
  EXPECT_EQ(store.getInt("bermain2"), 2);
  EXPECT_FALSE(store.getBool("awal"));
  EXPECT_EQ(store.getInt("baju1"), 1);
}

std::string randomBytes(std::size_t count) {
  std::mt19937 engine(7);
  std::string bytes(count, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(engine());
  return bytes;
}

// A real store whose later pages are overwritten, as a failing disk would leave it.
std::string damagedDatabase(const ScratchFolder& folder) {
  const auto path = (folder.path() / "damaged.sqlite").string();
  {
    RecordingLog ignored;
    SqliteStore store(path, ignored);
    for (int i = 0; i < 200; ++i) store.setInt("counter" + std::to_string(i), i);
  }
  auto bytes = contents(path);
  const std::size_t from = 4096;
  for (std::size_t i = from; i < bytes.size(); i += 7) bytes[i] = '\x5a';
  return bytes;
}

struct BrokenCase {
  const char* label;
  std::string (*bytes)(const ScratchFolder&);
};

class BrokenStoreTest : public StoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStoreTest, IsKeptAsideAndReplaced) {
  const auto broken = GetParam().bytes(folder);
  folder.write("data/hijaiyah/store.sqlite", broken);
  folder.write("data/hijaiyah/store.sqlite.corrupt", "an older broken store");
  {
    SqliteStore store(path, log);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << log.lines[0];
    EXPECT_EQ(contents(path + ".corrupt"), broken);
    EXPECT_EQ(store.getInt("peci1"), 0);
    store.setInt("peci1", 4);
  }
  SqliteStore reopened(path, log);
  EXPECT_EQ(reopened.getInt("peci1"), 4);
  EXPECT_EQ(log.lines.size(), 1u) << "the fresh store is sound";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenStoreTest,
    ::testing::Values(
        BrokenCase{"random_bytes", [](const ScratchFolder&) { return randomBytes(8192); }},
        BrokenCase{"text", [](const ScratchFolder&) { return std::string("awal=true\n"); }},
        BrokenCase{"sqlite_header_then_noise",
                   [](const ScratchFolder&) {
                     return std::string("SQLite format 3\0", 16) + randomBytes(4080);
                   }},
        BrokenCase{"damaged_pages", damagedDatabase}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoreTest, UncreatableFileKeepsValuesForTheSession) {
  folder.write("blocker", "a file where the folder should be");
  const auto blocked = (folder.path() / "blocker" / "store.sqlite").string();
  SqliteStore store(blocked, log);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("cannot be created"), std::string::npos) << log.lines[0];
  store.setBool("bgmusic_play", true);
  EXPECT_TRUE(store.getBool("bgmusic_play"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "blocker.corrupt"));
}

// What stands at the store path instead of a store file; `make` puts it there and returns the
// path to open.
struct ForeignCase {
  const char* label;
  std::string (*make)(const ScratchFolder&);
  std::filesystem::file_type kept;  // what must still stand there afterwards
  const char* said;                 // in the log line
};

std::string makeFolder(const ScratchFolder& folder) {
  folder.write("store.sqlite/settings.txt", "kept");
  return (folder.path() / "store.sqlite").string();
}

std::string makePipe(const ScratchFolder& folder) {
  const auto path = (folder.path() / "store.sqlite").string();
  if (mkfifo(path.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << path;
  return path;
}

std::string makeSocket(const ScratchFolder& folder) {
  const auto path = (folder.path() / "store.sqlite").string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    ADD_FAILURE() << "bind " << path;
  close(fd);  // the socket file stays
  return path;
}

std::string makeLinkToFolder(const ScratchFolder& folder) {
  folder.write("elsewhere/settings.txt", "kept");
  const auto path = folder.path() / "store.sqlite";
  std::filesystem::create_directory_symlink(folder.path() / "elsewhere", path);
  return path.string();
}

class ForeignStorePathTest : public StoreTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignStorePathTest, IsLeftAloneAndValuesLastTheSession) {
  const auto foreign = GetParam().make(folder);
  {
    SqliteStore store(foreign, log);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(foreign), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(GetParam().said), std::string::npos) << log.lines[0];
    store.setInt("peci1", 5);
    EXPECT_EQ(store.getInt("peci1"), 5);
  }
  std::error_code error;
  EXPECT_EQ(std::filesystem::symlink_status(foreign, error).type(), GetParam().kept);
  EXPECT_FALSE(std::filesystem::exists(foreign + ".corrupt"));
  EXPECT_FALSE(std::filesystem::exists(foreign + "-journal"));
  if (GetParam().kept == std::filesystem::file_type::directory ||
      GetParam().kept == std::filesystem::file_type::symlink) {
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(foreign),
                            std::filesystem::directory_iterator()),
              1);
  }
}

TEST_F(StoreTest, TheNullDeviceIsLeftAlone) {
  SqliteStore store("/dev/null", log);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("/dev/null is a device"), std::string::npos) << log.lines[0];
  store.setBool("awal", true);
  EXPECT_TRUE(store.getBool("awal"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ForeignStorePathTest,
    ::testing::Values(
        ForeignCase{"folder", makeFolder, std::filesystem::file_type::directory, "is a folder"},
        ForeignCase{"pipe", makePipe, std::filesystem::file_type::fifo, "is a pipe"},
        ForeignCase{"socket", makeSocket, std::filesystem::file_type::socket, "is a socket"},
        ForeignCase{"link_to_folder", makeLinkToFolder, std::filesystem::file_type::symlink,
                    "is a link to a folder"}),
    [](const auto& info) { return std::string(info.param.label); });

struct PathCase {
  const char* label;
  std::optional<std::string> dataHome;
  std::string expected;
};

class DefaultStorePathTest : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    saved_ = remember("XDG_DATA_HOME");
    savedHome_ = remember("HOME");
    setenv("HOME", "/home/anak", 1);
  }
  void TearDown() override {
    restore("XDG_DATA_HOME", saved_);
    restore("HOME", savedHome_);
  }

 private:
  static std::optional<std::string> remember(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::optional<std::string> saved_;
  std::optional<std::string> savedHome_;
};

TEST_P(DefaultStorePathTest, FollowsXdgDataHome) {
  if (GetParam().dataHome) {
    setenv("XDG_DATA_HOME", GetParam().dataHome->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(defaultStorePath(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultStorePathTest,
    ::testing::Values(PathCase{"set", "/data/user", "/data/user/hijaiyah/store.sqlite"},
                      PathCase{"empty", "", "/home/anak/.local/share/hijaiyah/store.sqlite"},
                      PathCase{"unset", std::nullopt,
                               "/home/anak/.local/share/hijaiyah/store.sqlite"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine
