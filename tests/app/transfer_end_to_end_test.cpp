// The progress moved between stores through the real program: --export-progress and
// --import-progress keep every answer (the --progress tables equal), refuse what is not a store
// of the app with exit 1 and leave it all as it was, and the report's buttons, driven by name
// in a headless run, load a copy set beside the store and bring the store before it back.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../support/driven_app.h"
#include "engine/log.h"
#include "engine/sqlite_history.h"
#include "engine/store_file.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
  std::string out;
  int status;
};

Ran runProgram(const std::string& args) {
  FILE* out = popen((std::string(HIJAIYAH_BINARY) + " " + args + " 2>&1").c_str(), "r");
  std::string text;
  char chunk[4096];
  for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, out)) > 0;) text.append(chunk, n);
  const int status = pclose(out);
  return {text, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

struct QuietLog : engine::Log {
  void write(const std::string&) override {}
};

// A store in `folder` whose child has given `answers` answers, each asking "ba" and, every
// third one, taking "ta" for it.
std::string storeWithAnswers(const std::string& folder, int answers) {
  fs::create_directories(folder);
  const std::string path = folder + "/store.sqlite";
  QuietLog log;
  engine::SqliteHistory history(std::make_shared<engine::StoreFile>(path, log));
  for (int i = 0; i < answers; ++i) {
    engine::AnswerRecord answer;
    answer.when = 1000 + i;
    answer.game = 1;
    answer.asked = i % 2 ? "ba" : "tsa";
    answer.chosen = i % 3 == 0 ? "ta" : answer.asked;
    answer.right = answer.chosen == answer.asked;
    EXPECT_TRUE(history.recordAnswer(answer));
  }
  return path;
}

std::string progressOf(const std::string& store) {
  const auto ran = runProgram("--progress --store " + store);
  EXPECT_EQ(ran.status, 0) << ran.out;
  return ran.out;
}

class TransferEndToEnd : public ::testing::Test {
 protected:
  std::string folder = testing_support::newRunFolder();
  ~TransferEndToEnd() override { fs::remove_all(folder); }
};

TEST_F(TransferEndToEnd, ACopyCarriesEveryAnswerAndWhatIsNoStoreIsRefused) {
  const std::string from = storeWithAnswers(folder + "/phone", 12);
  const std::string to = storeWithAnswers(folder + "/tablet", 2);
  const std::string copy = folder + "/kemajuan.sqlite";
  const auto exported = runProgram("--export-progress " + copy + " --store " + from);
  EXPECT_EQ(exported.status, 0) << exported.out;
  const auto again = runProgram("--export-progress " + copy + " --store " + from);
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.out.find("already exists"), std::string::npos) << again.out;

  const std::string before = progressOf(to);
  ASSERT_NE(before, progressOf(from));
  const std::string picture = folder + "/picture.png";
  std::ofstream(picture, std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n", 8) << std::string(300, 'x');
  const std::string cut = folder + "/cut.sqlite";
  std::ofstream(cut, std::ios::binary) << testing_support::fileBytes(copy).substr(0, 4096 * 2);
  for (const auto& bad : {picture, cut}) {
    SCOPED_TRACE(bad);
    const std::string bytes =
        testing_support::fileBytes(to) + testing_support::fileBytes(to + "-wal");
    const auto refused = runProgram("--import-progress " + bad + " --store " + to);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("nothing changed"), std::string::npos) << refused.out;
    EXPECT_EQ(refused.out.find('\n'), refused.out.size() - 1) << "one line: " << refused.out;
    EXPECT_EQ(testing_support::fileBytes(to) + testing_support::fileBytes(to + "-wal"), bytes);
  }

  const auto imported = runProgram("--import-progress " + copy + " --store " + to);
  EXPECT_EQ(imported.status, 0) << imported.out;
  EXPECT_EQ(progressOf(to), progressOf(from));
  EXPECT_EQ(progressOf(to + ".previous"), before);
  EXPECT_EQ(runProgram("--import-progress").status, 2);
}

TEST_F(TransferEndToEnd, TheReportLoadsACopyBesideTheStoreAndBringsTheStoreBeforeItBack) {
  const std::string from = storeWithAnswers(folder + "/phone", 9);
  const std::string to = storeWithAnswers(folder + "/tablet", 1);
  const std::string before = progressOf(to);
  ASSERT_EQ(runProgram("--export-progress " + folder +
                       "/tablet/hijaiyah-kemajuan-2027-01-01.sqlite" + " --store " + from)
                .status,
            0);
  const std::string load = folder + "/load.txt";
  std::ofstream(load) << "wait 1\ntap muat_kemajuan\nwait 0.5\ntap ya_muat\nwait 1\n";
  const auto loaded = runProgram("--headless --script " + load + " --start Laporan --store " + to);
  EXPECT_EQ(loaded.status, 0) << loaded.out;
  EXPECT_NE(loaded.out.find("log \"progress loaded from "), std::string::npos) << loaded.out;
  EXPECT_EQ(progressOf(to), progressOf(from));

  const std::string restore = folder + "/restore.txt";
  // A later run opens on the report with the button that undoes the load.
  std::ofstream(restore) << "wait 1\ntap kembalikan_kemajuan\nwait 1\n";
  const auto restored =
      runProgram("--headless --script " + restore + " --start Laporan --store " + to);
  EXPECT_EQ(restored.status, 0) << restored.out;
  EXPECT_EQ(progressOf(to), before);
  EXPECT_FALSE(fs::exists(to + ".previous"));
}

}  // namespace
