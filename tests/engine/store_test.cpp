/*
 * Opens SqliteStore on real files in many states and checks what it reads, what it leaves on disk
 * and what it logs. A test prepares, damages, locks or replaces the file at a path in its scratch
 * folder, opens a store there, and then looks again through a second store, a plain SQLite
 * connection or the raw bytes. The store is expected to use the file, to move a broken one aside
 * and start afresh, or to carry on in memory, for good or until the file takes writes. A sound
 * opening logs nothing, so the number of log lines is part of most checks.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "../support/full_disk.h"
#include "engine/headless/memory_store.h"
#include "engine/headless/recording_services.h"
#include "engine/sqlite_store.h"
#include "service_test_support.h"
#include "tests/support/file_bytes.h"

namespace engine {
namespace {

using engine::testing::RecordingLog;
using engine::testing::ScratchFolder;

// Members are initialised in the order they are declared, so folder has to stay above path and
// madeFolder, which use it. madeFolder is there for the work of its initialiser: the store's
// folder exists before a test body runs.
class StoreTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  RecordingLog log;
  std::string path = (folder.path() / "data" / "hijaiyah" / "store.sqlite").string();
  // The store creates only its file: its folder is the caller's.
  bool madeFolder = std::filesystem::create_directories(folder.path() / "data" / "hijaiyah");
};

// The type held in the variant decides whether the entry is written with setBool or setInt.
struct Entry {
  std::string key;
  std::variant<bool, std::int32_t> value;
};

// Besides plain values the list has both ends of the 32-bit range, a key that would break a
// statement made by pasting it into the SQL text, and a key outside ASCII.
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

// Reads each entry through both getters, as the two types must convert: true reads as 1, false as
// 0, and a number as true unless it is 0, so -5 reads as true.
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

// A missing key is an ordinary answer and not an error, so the log must stay empty too.
TEST_F(StoreTest, MissingKeysReadAsFalseAndZero) {
  SqliteStore store(path, log);
  store.setInt("peci1", 2);
  EXPECT_FALSE(store.getBool("awal"));
  EXPECT_EQ(store.getInt("bermain4"), 0);
  EXPECT_EQ(store.getInt(""), 0);
  EXPECT_TRUE(log.lines.empty());
}

// A key has one value whatever type wrote it: awal goes from true to the number 0 and reads as
// false, baju1 goes from 0 to true and reads as 1.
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
  // A new store does the reading, so the answers come from the file and not from anything the
  // writer still held.
  SqliteStore store(path, log);
  EXPECT_EQ(store.getInt("bermain2"), 2);
  EXPECT_FALSE(store.getBool("awal"));
  EXPECT_EQ(store.getInt("baju1"), 1);
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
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
    // The store must be closed before the bytes are read. SQLite folds its write-ahead log into
    // the file when the last connection closes, and until then the counters may be missing from
    // the file itself.
    RecordingLog ignored;
    SqliteStore store(path, ignored);
    for (int i = 0; i < 200; ++i) store.setInt("counter" + std::to_string(i), i);
  }
  auto bytes = testing_support::fileBytes(path);
  // With SQLite's default page size of 4096 bytes the first page stays whole, so the file still
  // has a valid header and the damage shows only when later pages are read.
  const std::size_t from = 4096;
  for (std::size_t i = from; i < bytes.size(); i += 7) bytes[i] = '\x5a';
  return bytes;
}

// The bytes come from a function rather than a string because damagedDatabase needs the test's
// scratch folder, which does not exist yet when the parameters are listed.
struct BrokenCase {
  const char* label;
  std::string (*bytes)(const ScratchFolder&);
};

class BrokenStoreTest : public StoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStoreTest, IsKeptAsideAndReplaced) {
  const auto broken = GetParam().bytes(folder);
  folder.write("data/hijaiyah/store.sqlite", broken);
  // The name .corrupt is already taken, so the store must pick the next one, .corrupt-2, and leave
  // the older copy alone.
  folder.write("data/hijaiyah/store.sqlite.corrupt", "an older broken store");
  {
    SqliteStore store(path, log);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("kept aside as " + path + ".corrupt-2"), std::string::npos)
        << log.lines[0];
    // The older copy is still there, beside the new one.
    EXPECT_EQ(testing_support::fileBytes(path + ".corrupt"), "an older broken store");
    EXPECT_EQ(testing_support::fileBytes(path + ".corrupt-2"), broken);
    EXPECT_TRUE(store.keepsValues());
    // The fresh store starts empty; the write that follows, read back after reopening, shows that
    // it is a working file and not just values in memory.
    EXPECT_EQ(store.getInt("peci1"), 0);
    store.setInt("peci1", 4);
  }
  SqliteStore reopened(path, log);
  EXPECT_EQ(reopened.getInt("peci1"), 4);
  EXPECT_EQ(log.lines.size(), 1u) << "the fresh store is sound";
}

// The last argument names each test by its label. GoogleTest wants these names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenStoreTest,
    ::testing::Values(
        BrokenCase{"random_bytes", [](const ScratchFolder&) { return randomBytes(8192); }},
        BrokenCase{"text", [](const ScratchFolder&) { return std::string("awal=true\n"); }},
        BrokenCase{"sqlite_header_then_noise",
                   [](const ScratchFolder&) {
                     // The length is given because the text ends in a zero byte that belongs to
                     // SQLite's 16-byte file signature; without it the string would stop at 15.
                     // With 4080 bytes of noise the file is 4096 long.
                     return std::string("SQLite format 3\0", 16) + randomBytes(4080);
                   }},
        BrokenCase{"damaged_pages", damagedDatabase}),
    [](const auto& info) { return std::string(info.param.label); });

// A plain file stands where the path needs a folder, so SQLite can neither open nor create the
// store.
TEST_F(StoreTest, UncreatableFileKeepsValuesForTheSession) {
  folder.write("blocker", "a file where the folder should be");
  const auto blocked = (folder.path() / "blocker" / "store.sqlite").string();
  SqliteStore store(blocked, log);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("cannot be created"), std::string::npos) << log.lines[0];
  store.setBool("bgmusic_play", true);
  EXPECT_TRUE(store.getBool("bgmusic_play"));
  // The file in the way is not a broken store and must not be moved aside as one.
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

// Writing a file inside store.sqlite makes store.sqlite itself a folder, with the single entry
// that the test counts afterwards.
std::string makeFolder(const ScratchFolder& folder) {
  folder.write("store.sqlite/settings.txt", "kept");
  return (folder.path() / "store.sqlite").string();
}

// Opening a pipe just to read it waits for a writer, and none ever comes here, so a store that did
// so would hang the test instead of failing it.
std::string makePipe(const ScratchFolder& folder) {
  const auto path = (folder.path() / "store.sqlite").string();
  if (mkfifo(path.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << path;
  return path;
}

std::string makeSocket(const ScratchFolder& folder) {
  const auto path = (folder.path() / "store.sqlite").string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The scratch path has to fit in sun_path, a small fixed array.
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
  // symlink_status looks at the link itself. Plain status would follow it and report the folder
  // behind it.
  EXPECT_EQ(std::filesystem::symlink_status(foreign, error).type(), GetParam().kept);
  EXPECT_FALSE(std::filesystem::exists(foreign + ".corrupt"));
  EXPECT_FALSE(std::filesystem::exists(foreign + "-journal"));
  if (GetParam().kept == std::filesystem::file_type::directory ||
      GetParam().kept == std::filesystem::file_type::symlink) {
    // Iterating over the link lists the folder it points to, so for both kinds a count of one
    // means that settings.txt has gained no neighbour, such as a journal or a log of SQLite's.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(foreign),
                            std::filesystem::directory_iterator()),
              1);
  }
}

// This one opens the machine's own device instead of something made in the scratch folder, so the
// last check is that it still stands as a character device.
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
                    "is a symbolic link"}),
    [](const auto& info) { return std::string(info.param.label); });

// --- The store as it stands at launch -------------------------------------------------------

// A second copy of the program in the middle of a long write: it holds the file locked until it
// lets go, after `moment` when one is given, else when it is destroyed.
class OtherCopy {
 public:
  OtherCopy(const std::string& path, std::optional<std::chrono::milliseconds> moment) {
    sqlite3_open(path.c_str(), &db_);
    // On a file in write-ahead log mode BEGIN EXCLUSIVE keeps other writers out but lets readers
    // in. With a rollback journal it would keep out both.
    sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (moment) {
      // The thread starts in the constructor's body, when mutex_ and done_ are ready although they
      // are declared after letGo_. It keeps this, so the object must stay where it was built, and
      // its own copy of moment, since the parameter is gone once the constructor returns.
      letGo_ = std::thread([this, moment] {
        std::this_thread::sleep_for(*moment);
        commit();
      });
    }
  }
  ~OtherCopy() {
    // The thread uses db_, so it must have ended before the connection is closed.
    if (letGo_.joinable()) letGo_.join();
    commit();
    sqlite3_close(db_);
  }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

 private:
  // With a moment given this runs twice, first from the thread and then from the destructor; done_
  // turns the second call into nothing.
  void commit() {
    std::lock_guard<std::mutex> once(mutex_);
    if (!done_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    done_ = true;
  }
  sqlite3* db_ = nullptr;
  std::thread letGo_;
  std::mutex mutex_;
  bool done_ = false;
};

// The store file may not be read by whoever runs the program: its mode is 000, and root, who
// may read anything, looks at files through the eyes of an ordinary user meanwhile (this
// thread only).
class Unreadable {
 public:
  explicit Unreadable(std::string path) : path_(std::move(path)) {
    // The mode has to change first: after setfsuid the thread no longer has root's right to change
    // it. The destructor goes the other way round for the same reason. geteuid still answers 0 in
    // between, because setfsuid leaves the effective user alone.
    chmod(path_.c_str(), 0);
    if (geteuid() == 0) setfsuid(65534);
  }
  ~Unreadable() {
    if (geteuid() == 0) setfsuid(0);
    chmod(path_.c_str(), 0644);
  }
  Unreadable(const Unreadable&) = delete;
  Unreadable& operator=(const Unreadable&) = delete;

 private:
  std::string path_;
};

// HeldForLater: on memory, the file joined again once it takes writes.
enum class Outcome { Kept, OnMemory, HeldForLater, SetAside };

// How the store meets the app: the file to open, how long to wait for another copy, what
// lasts while it opens, and why the case cannot be set up here, if it cannot.
struct Launch {
  std::string path{};
  std::chrono::milliseconds wait = SqliteStore::kBusyWait;
  // A shared_ptr<void> can hold an OtherCopy, an Unreadable or a FullDisk alike and still runs the
  // right destructor, which it remembers from when it was made.
  std::shared_ptr<void> during{};
  std::string skip{};
};

// arrange runs inside the test, after SetUp has written the store. It may change that file or name
// a path somewhere else, as the full disk does.
struct LaunchCase {
  const char* label;
  Launch (*arrange)(const std::string& store, const ScratchFolder& folder);
  Outcome outcome;
};

// Finds copies by the start of their name, so store.sqlite.corrupt and store.sqlite.corrupt-2 both
// count, while store.sqlite.corrupt-wal does not.
std::vector<std::string> setAsideCopies(const std::string& path) {
  std::vector<std::string> found;
  const auto folder = std::filesystem::path(path).parent_path();
  const auto name = std::filesystem::path(path).filename().string() + ".corrupt";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto file = entry.path().filename().string();
    // A copy's log and index go with it under its own name, and are not copies of their own.
    const bool companion = file.ends_with("-wal") || file.ends_with("-shm");
    if (file.rfind(name, 0) == 0 && !companion) found.push_back(entry.path());
  }
  return found;
}

class StoreAtLaunchTest : public StoreTest, public ::testing::WithParamInterface<LaunchCase> {
 protected:
  // A store holding a costume, as a child's would after a few days.
  void SetUp() override {
    SqliteStore store(path, log);
    ASSERT_TRUE(store.setInt("peci1", 4));
  }
};

TEST_P(StoreAtLaunchTest, KeepsLeavesOrSetsAsideTheFile) {
  const auto launch = GetParam().arrange(path, folder);
  if (!launch.skip.empty()) GTEST_SKIP() << launch.skip;
  // On the full disk there is no file yet, so there is nothing to read beforehand and nothing to
  // compare later.
  const bool existed = std::filesystem::exists(launch.path);
  const std::string before = existed ? testing_support::fileBytes(launch.path) : "";
  auto during = launch.during;
  {
    SqliteStore store(launch.path, log, launch.wait);
    during.reset();
    switch (GetParam().outcome) {
      case Outcome::Kept:
        EXPECT_TRUE(store.keepsValues());
        EXPECT_EQ(store.getInt("peci1"), 4);
        EXPECT_TRUE(log.lines.empty()) << log.lines[0];
        break;
      case Outcome::OnMemory:
        EXPECT_FALSE(store.keepsValues());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(launch.path + " "), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("left as it is"), std::string::npos) << log.lines[0];
        // The session goes on, its values in memory.
        EXPECT_TRUE(store.setInt("baju1", 3));
        EXPECT_EQ(store.getInt("baju1"), 3);
        break;
      case Outcome::HeldForLater:
        EXPECT_FALSE(store.keepsValues());
        // At least one line, not exactly one: the store may have more to say when the file takes
        // writes again or fails to.
        ASSERT_GE(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(launch.path + " "), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("written to it once"), std::string::npos) << log.lines[0];
        EXPECT_TRUE(store.setInt("baju1", 3));
        EXPECT_EQ(store.getInt("baju1"), 3);
        break;
      case Outcome::SetAside:
        EXPECT_TRUE(store.keepsValues());
        // The broken bytes written over SetUp's store never held peci1: they are a store of other
        // counters, or a line of plain text. The fresh store therefore has nothing to give for it.
        EXPECT_EQ(store.getInt("peci1"), 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("kept aside as " + launch.path + ".corrupt"), std::string::npos)
            << log.lines[0];
        break;
    }
  }
  const auto copies = setAsideCopies(launch.path);
  if (GetParam().outcome == Outcome::SetAside) {
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(testing_support::fileBytes(copies[0]), before);
  } else if (GetParam().outcome == Outcome::HeldForLater) {
    EXPECT_TRUE(copies.empty()) << copies[0];
    // What the session did reached the file, or the last line says it is only in memory.
    ASSERT_FALSE(log.lines.empty());
    // The one setting is baju1, the session's single write.
    if (log.lines.back().find(
            "1 setting and 0 other rows of the history are kept only in memory") ==
        std::string::npos) {
      RecordingLog quiet;
      // Without that line the write must have reached the file, beside the costume that SetUp
      // stored there.
      SqliteStore reopened(launch.path, quiet);
      EXPECT_EQ(reopened.getInt("peci1"), 4);
      EXPECT_EQ(reopened.getInt("baju1"), 3);
    }
  } else {
    EXPECT_TRUE(copies.empty()) << copies[0];
    // Nothing of the file is lost: not one byte has changed.
    if (existed) {
      EXPECT_EQ(testing_support::fileBytes(launch.path), before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, StoreAtLaunchTest,
    ::testing::Values(
        LaunchCase{"busy_for_a_moment",
                   [](const std::string& store, const ScratchFolder&) {
                     using std::chrono::milliseconds;
                     // The lock ends after 100 ms, and the launch keeps the default wait,
                     // kBusyWait, which has to be longer for the file to be kept.
                     return Launch{.path = store,
                                   .during = std::make_shared<OtherCopy>(store, milliseconds(100))};
                   },
                   Outcome::Kept},
        LaunchCase{"locked_longer_than_the_wait",
                   [](const std::string& store, const ScratchFolder&) {
                     // With no moment given the lock does not end by itself, so the wait is sure
                     // to run out; 200 ms keeps the test short.
                     return Launch{.path = store,
                                   .wait = std::chrono::milliseconds(200),
                                   .during = std::make_shared<OtherCopy>(store, std::nullopt)};
                   },
                   Outcome::HeldForLater},
        LaunchCase{"unreadable",
                   [](const std::string& store, const ScratchFolder& folder) {
                     // Only the file is out of reach: its folders may be read and changed.
                     for (auto f = std::filesystem::path(store).parent_path();
                          f != folder.path().parent_path(); f = f.parent_path())
                       chmod(f.c_str(), 0777);
                     // The folders are opened up because Unreadable may turn root into an ordinary
                     // user, who could not otherwise reach the file, and the case would then be
                     // about the folder instead.
                     return Launch{.path = store, .during = std::make_shared<Unreadable>(store)};
                   },
                   Outcome::OnMemory},
        LaunchCase{"corrupt",
                   [](const std::string& store, const ScratchFolder& folder) {
                     // The damaged store is built under another name and its bytes then replace
                     // the contents of the real one.
                     const auto damaged = damagedDatabase(folder);
                     std::ofstream(store, std::ios::binary | std::ios::trunc) << damaged;
                     return Launch{.path = store};
                   },
                   Outcome::SetAside},
        LaunchCase{"not_a_database",
                   [](const std::string& store, const ScratchFolder&) {
                     std::ofstream(store, std::ios::trunc) << "peci1=4\n";
                     return Launch{.path = store};
                   },
                   Outcome::SetAside},
        LaunchCase{"full_disk",
                   [](const std::string&, const ScratchFolder&) {
                     auto disk = std::make_shared<testing_support::FullDisk>();
                     if (!disk->mounted()) return Launch{.skip = disk->whyNot()};
                     // The disk is filled before the store opens, so there is no room even to
                     // create the file. The Launch holds the disk as during, which keeps it alive
                     // after this function returns.
                     disk->fill();
                     return Launch{.path = (disk->path() / "store.sqlite").string(),
                                   .during = disk};
                   },
                   Outcome::HeldForLater}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoreTest, SetAsideCopiesNeverReplaceOneAnother) {
  std::vector<std::string> broken;
  // Each turn writes over the fresh store that the turn before left behind. The three texts
  // differ, so a copy that was replaced or given the wrong name would show.
  for (int i = 0; i < 3; ++i) {
    broken.push_back("broken store number " + std::to_string(i));
    folder.write("data/hijaiyah/store.sqlite", broken.back());
    SqliteStore store(path, log);
    EXPECT_TRUE(store.keepsValues());
  }
  EXPECT_EQ(testing_support::fileBytes(path + ".corrupt"), broken[0]);
  EXPECT_EQ(testing_support::fileBytes(path + ".corrupt-2"), broken[1]);
  EXPECT_EQ(testing_support::fileBytes(path + ".corrupt-3"), broken[2]);
}

// The file's mode as SQLite reports it to a connection of the test's own.
std::string journalMode(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
  std::string mode;
  if (sqlite3_step(statement) == SQLITE_ROW)
    mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  // The text belongs to the statement and is gone once it is finalized, which is why it is copied
  // into mode first.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return mode;
}

TEST_F(StoreTest, AStoreKeptWithARollbackJournalMovesToTheLogWithEveryKey) {
  // DELETE removes its journal after a transaction, while PERSIST leaves the file lying beside the
  // store, so the store meets both.
  for (const char* oldMode : {"DELETE", "PERSIST"}) {
    SCOPED_TRACE(oldMode);
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-journal");
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &old), SQLITE_OK);
    const std::string sql =
        std::string("PRAGMA journal_mode = ") + oldMode +
        "; CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value INTEGER NOT NULL);"
        "INSERT INTO kv VALUES('awal', 0, 1), ('peci1', 1, 4), ('bermain2', 1, 7);";
    ASSERT_EQ(sqlite3_exec(old, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(old);
    // SQLite records in the file only whether it uses the write-ahead log. A new connection does
    // not report PERSIST as such, so all that can be asked here is that the mode is not wal.
    ASSERT_NE(journalMode(path), "wal");
    // The first opening moves the file to the log and the second finds it already moved. bermain2
    // reads 7, is counted to 8, reads 8 and is counted to 9, which the last store below must see.
    for (int opening = 0; opening < 2; ++opening) {
      SqliteStore store(path, log);
      EXPECT_TRUE(store.keepsValues());
      EXPECT_TRUE(store.getBool("awal"));
      EXPECT_EQ(store.getInt("peci1"), 4);
      EXPECT_EQ(store.getInt("bermain2"), 7 + opening);
      EXPECT_TRUE(store.increment("bermain2"));
    }
    EXPECT_EQ(journalMode(path), "wal");
    EXPECT_EQ(SqliteStore(path, log).getInt("bermain2"), 9);
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
  }
}

TEST_F(StoreTest, ACorruptStoreTakesItsLogAsideAndTheFreshOneReadsNothingOfIt) {
  const std::string key = "a rather long key for counter ";
  {
    // Pages enough that one write leaves most of them out of the log.
    SqliteStore store(path, log);
    for (int i = 0; i < 500; ++i) store.setInt(key + std::to_string(i), i);
  }
  // A copy killed just after a write: the write is in the log, not yet in the file.
  const pid_t child = fork();
  if (child == 0) {
    RecordingLog ignored;
    SqliteStore store(path, ignored);
    store.setInt("peci1", 4);
    // Leaving by _exit skips the destructors. Closing the store would fold the log into the file,
    // and the child's copy of the fixture would remove the scratch folder under the parent.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // These two checks make sure the scene is as meant: SQLite keeps text as plain bytes, so the key
  // can be searched for in the log and in the file.
  ASSERT_NE(testing_support::fileBytes(path + "-wal").find("peci1"), std::string::npos);
  ASSERT_EQ(testing_support::fileBytes(path).find("peci1"), std::string::npos);
  // Then the disk damaged the pages the log does not hold again.
  auto damaged = testing_support::fileBytes(path);
  for (std::size_t i = 4096; i < damaged.size(); i += 7) damaged[i] = '\x5a';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;

  SqliteStore store(path, log);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("kept aside as " + path + ".corrupt"), std::string::npos)
      << log.lines[0];
  // The write went aside with the file, folded into it or in its log beside it.
  const auto aside = testing_support::fileBytes(path + ".corrupt") +
                     testing_support::fileBytes(path + ".corrupt-wal");
  EXPECT_NE(aside.find("peci1"), std::string::npos);
  EXPECT_EQ(store.getInt("peci1"), 0);
  EXPECT_EQ(store.getInt(key + "7"), 0);
  // The fresh store has a log under the same name as the old one, so the old keys must not turn up
  // in it.
  EXPECT_EQ(testing_support::fileBytes(path + "-wal").find(key), std::string::npos);
}

TEST_F(StoreTest, AWriteWhileAnotherCopyHoldsTheFileIsHeldInMemoryAndWrittenOnceItLetsGo) {
  // The short wait counts for each write that meets the lock, so it keeps the test quick.
  SqliteStore store(path, log, std::chrono::milliseconds(100));
  ASSERT_TRUE(store.setInt("peci1", 2));
  EXPECT_EQ(store.lastWriteKept(), Kept::File);
  {
    OtherCopy other(path, std::nullopt);
    // Success here means that the value was taken and can be read back; lastWriteKept tells
    // whether it went to the file or to memory.
    ASSERT_TRUE(store.setInt("peci1", 3));
    EXPECT_EQ(store.lastWriteKept(), Kept::Memory);
    ASSERT_TRUE(store.increment("bermain1"));
    EXPECT_EQ(store.lastWriteKept(), Kept::Memory);
    EXPECT_EQ(store.getInt("peci1"), 3);
    EXPECT_EQ(store.getInt("bermain1"), 1);
    ASSERT_EQ(log.lines.size(), 1u) << "one line when the file stops taking writes";
    EXPECT_NE(log.lines[0].find("held in memory"), std::string::npos) << log.lines[0];
  }
  // The other copy let go at the end of the block above, so what is held can now be written. The
  // two settings are peci1 and bermain1.
  store.writeHeld();
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[1].find("takes writes again: 0 answers, 2 settings"), std::string::npos)
      << log.lines[1];
  RecordingLog quiet;
  SqliteStore reopened(path, quiet);
  EXPECT_EQ(reopened.getInt("peci1"), 3);
  EXPECT_EQ(reopened.getInt("bermain1"), 1);
}

TEST_F(StoreTest, OnAFullDiskWritesAreHeldInMemoryAndWrittenOnceThereIsRoom) {
  testing_support::FullDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const auto onDisk = (disk.path() / "store.sqlite").string();
  {
    // This store creates its file while there is still room; the next one opens it on the full
    // disk, where an existing file can still be used.
    SqliteStore store(onDisk, log);
    ASSERT_TRUE(store.setInt("peci1", 4));
    ASSERT_TRUE(store.increment("bermain1"));
  }
  disk.fill();
  std::ostringstream out;
  // The clock stands at zero, so each event begins with 0.000 and the whole output can be compared
  // as text.
  headless::EventLog events(out, [] { return 0.0; });
  {
    SqliteStore store(onDisk, log);
    ASSERT_TRUE(store.keepsValues());
    headless::RecordingStore recorded(store, events);
    EXPECT_TRUE(recorded.setInt("peci1", 5));
    EXPECT_TRUE(recorded.setBool("awal", true));
    EXPECT_TRUE(recorded.increment("bermain1"));
    EXPECT_EQ(out.str(),
              "0.000 store set peci1=5 kept=memory\n0.000 store set awal=true kept=memory\n"
              "0.000 store set bermain1=2 kept=memory\n");
    // Three writes were held, but the log tells just once that the file has stopped taking them.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(recorded.getInt("peci1"), 5);
    EXPECT_EQ(recorded.getInt("bermain1"), 2);
    // Once there is room, the next write takes everything held with it.
    std::filesystem::remove(disk.path() / "filler");
    out.str("");
    EXPECT_TRUE(recorded.setInt("baju1", 2));
    EXPECT_EQ(out.str(), "0.000 store set baju1=2\n");
    ASSERT_EQ(log.lines.size(), 2u);
    // The four are peci1, awal and bermain1, held until now, and baju1, the write that took them
    // along.
    EXPECT_NE(log.lines[1].find("4 settings"), std::string::npos) << log.lines[1];
  }
  EXPECT_EQ(log.lines.size(), 2u) << "nothing is left only in memory";
  SqliteStore reopened(onDisk, log);
  EXPECT_EQ(reopened.getInt("peci1"), 5);
  EXPECT_TRUE(reopened.getBool("awal"));
  EXPECT_EQ(reopened.getInt("bermain1"), 2);
  EXPECT_EQ(reopened.getInt("baju1"), 2);
}

// --- Counters ---------------------------------------------------------------------------------

constexpr std::int64_t kTop = std::numeric_limits<std::int32_t>::max();
// Both limits are 64-bit so that they can be mixed with stored values beyond 32 bits. They may
// still fill the 32-bit fields of a case in braces, because a constant that fits is not a
// narrowing.
constexpr std::int64_t kBottom = std::numeric_limits<std::int32_t>::min();

// Puts `value` under `key` as another program (or a hand edit) could: any 64-bit number.
void storeRaw(const std::string& path, const std::string& key, std::int64_t value) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // The key is pasted into the SQL text, so it must hold no quote, and the table kv must exist
  // already: a store has to have opened the file before.
  const auto sql = "INSERT OR REPLACE INTO kv(key, kind, value) VALUES('" + key + "', 1, " +
                   std::to_string(value) + ")";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(StoreTest, CountersStepByOneAndStayAtTheTop) {
  struct Case {
    std::optional<std::int64_t> stored;  // nothing: never written
    std::int32_t read;                   // what a read gives before the step
    std::int32_t counted;                // what the step makes of it
  };
  // 4294967299 is 2^32 + 3, so merely cutting it to 32 bits would read as 3; the store must give
  // the top instead and stay there. Its negative reads as the bottom, and one step up from there
  // is kBottom + 1.
  const Case cases[] = {
      {std::nullopt, 0, 1},
      {41, 41, 42},
      {kTop - 1, kTop - 1, kTop},
      {kTop, kTop, kTop},
      {4294967299, kTop, kTop},  // beyond 32 bits: the nearest 32-bit number
      {-4294967299, kBottom, kBottom + 1},
  };
  SqliteStore store(path, log);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "never written");
    // The position of the case in the table gives each its own key, bermain0 to bermain5. This
    // needs c to be a reference into cases, not a copy.
    const std::string key = "bermain" + std::to_string(&c - cases);
    if (c.stored) storeRaw(path, key, *c.stored);
    EXPECT_EQ(store.getInt(key), c.read);
    const auto counted = store.increment(key);
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted.value(), c.counted);
    EXPECT_EQ(store.getInt(key), c.counted);
  }
  EXPECT_TRUE(log.lines.empty());
}

// The store in memory must follow the same rules as the one on file: a missing counter starts at
// 0, and the top is not passed.
TEST(MemoryStore, CountersStayAtTheTop) {
  headless::MemoryStore store;
  ASSERT_TRUE(store.setInt("bermain1", std::numeric_limits<std::int32_t>::max() - 1));
  EXPECT_EQ(store.increment("bermain1").value(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.increment("bermain1").value(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.increment("bermain2").value(), 1);
}

TEST_F(StoreTest, CopiesOfTheProgramSharingTheFileLoseNoCount) {
  constexpr int kCopies = 3;
  constexpr int kSteps = 200;
  std::vector<std::thread> copies;
  std::atomic<int> failed{0};
  for (int copy = 0; copy < kCopies; ++copy)
    copies.emplace_back([&] {
      // Each thread has a store, and so a connection, of its own, as separate programs would. The
      // file does not exist at first, so the copies also meet while creating it.
      RecordingLog own;
      SqliteStore store(path, own);
      for (int step = 0; step < kSteps; ++step)
        if (!store.increment("bermain1")) ++failed;
    });
  for (auto& copy : copies) copy.join();
  EXPECT_EQ(failed, 0);
  SqliteStore store(path, log);
  // Three copies of 200 steps make 600. Two copies that read the same number and both wrote back
  // one more would leave less.
  EXPECT_EQ(store.getInt("bermain1"), kCopies * kSteps);
}

}  // namespace
}  // namespace engine
