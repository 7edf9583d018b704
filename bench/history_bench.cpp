// The child's history at the sizes a year of play brings: an answer written as a game writes
// it, against a settings write to the same file with the same durability; `--progress` and the
// report's letters page built from 100,000 stored answers, each against the same work without
// what the answers add (stepping the same rows bare, the report built on an empty history).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/headless/headless_runner.h"
#include "engine/headless/memory_store.h"
#include "engine/log.h"
#include "engine/sqlite_history.h"
#include "engine/sqlite_store.h"
#include "learning/laporan.h"
#include "learning/mastery.h"
#include "shell/app_settings.h"
#include "shell/screen.h"

namespace {

constexpr int kStoredAnswers = 100000;

struct QuietLog : engine::Log {
  void write(const std::string&) override {}
};

// A folder of its own under the temporary folder, removed at the end.
struct Folder {
  Folder() {
    std::string pattern = std::filesystem::temp_directory_path() / "hijaiyah-bench-XXXXXX";
    path = mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// An item as a page of the book makes them: three syllables of its new letter and the one
// before it, in any order (about two hundred items in all, as in the catalogue).
std::string randomItem(std::mt19937& random) {
  const auto page =
      std::uniform_int_distribution<std::size_t>(1, mastery::kLetterCount - 1)(random);
  std::string item;
  for (int i = 0; i < 3; ++i)
    item += std::string(i ? "," : "") +
            mastery::kLetters[page - std::uniform_int_distribution<std::size_t>(0, 1)(random)].name;
  return item;
}

// A store with the history's tables and `count` answers, one in five wrong, written in one
// transaction: how they come to be there does not change how they read.
std::string storeWithAnswers(const Folder& folder, int count) {
  const auto path = folder.file("store-" + std::to_string(count) + ".sqlite");
  QuietLog log;
  { engine::SqliteHistory tables(path, log); }
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO history_answers(child, at, game, asked, chosen, right, seconds)"
                     " VALUES(1, ?1, ?2, ?3, ?4, ?5, 2.5)",
                     -1, &insert, nullptr);
  std::mt19937 random(7);
  for (int i = 0; i < count; ++i) {
    const std::string asked = randomItem(random);
    const bool right = i % 5 != 0;
    const std::string chosen = right ? asked : randomItem(random);
    sqlite3_bind_int64(insert, 1, 1766620800 + i);
    sqlite3_bind_int(insert, 2, i % 4 + 1);
    sqlite3_bind_text(insert, 3, asked.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, chosen.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 5, right ? 1 : 0);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

// Times each write as well: now and then one also folds the log into the file, and the slowest
// is the one a frame has to carry.
template <class Write>
void timeEachWrite(benchmark::State& state, Write write) {
  std::chrono::steady_clock::duration slowest{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    write();
    slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
  }
  state.counters["slowest_ms"] = std::chrono::duration<double, std::milli>(slowest).count();
}

void AnswerRecorded(benchmark::State& state) {
  Folder folder;
  QuietLog log;
  engine::SqliteStore store(folder.file("store.sqlite"), log);
  engine::SqliteHistory history(folder.file("store.sqlite"), log);
  const engine::AnswerRecord answer{1766620800, 1, "ba,ta,tsa", "ba,ta,ta", false, 2.5};
  timeEachWrite(state, [&] { benchmark::DoNotOptimize(history.recordAnswer(answer)); });
}
BENCHMARK(AnswerRecorded)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The reference: a settings write into the same file, as durable.
void SettingWritten(benchmark::State& state) {
  Folder folder;
  QuietLog log;
  engine::SqliteStore store(folder.file("store.sqlite"), log);
  std::int32_t value = 0;
  timeEachWrite(state, [&] { store.setInt("bermain1", ++value); });
}
BENCHMARK(SettingWritten)->Unit(benchmark::kMillisecond)->MinTime(2.0);

struct StoredAnswers {
  StoredAnswers() : path(storeWithAnswers(folder, kStoredAnswers)) {}
  Folder folder;
  std::string path;
};
StoredAnswers& stored() {
  static StoredAnswers answers;
  return answers;
}

// What `hijaiyah --progress` does once the program has started: read, work out, write the CSV.
void ProgressFrom100kAnswers(benchmark::State& state) {
  const auto& path = stored().path;
  for (auto _ : state) {
    mastery::ProgressCounter counter;
    engine::readStoredAnswers(
        path, engine::kFirstChild,
        [&counter](const engine::AnswerView& answer) { counter.add(answer); });
    benchmark::DoNotOptimize(mastery::progressCsv(counter.progress()));
  }
}
BENCHMARK(ProgressFrom100kAnswers)->Unit(benchmark::kMillisecond);

// The reference: opening the same file and stepping the same rows, reading nothing out.
void SameRowsSteppedBare(benchmark::State& state) {
  const auto& path = stored().path;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT at, game, asked, chosen, right, seconds FROM history_answers"
                       " WHERE child = 1 ORDER BY rowid",
                       -1, &select, nullptr);
    int rows = 0;
    while (sqlite3_step(select) == SQLITE_ROW) ++rows;
    benchmark::DoNotOptimize(rows);
    sqlite3_finalize(select);
    sqlite3_close(db);
  }
}
BENCHMARK(SameRowsSteppedBare)->Unit(benchmark::kMillisecond);

// The report, both its pages, built on the virtual clock from a history of `answers` answers.
void reportBuiltFrom(benchmark::State& state, const std::string& path) {
  QuietLog log;
  engine::SqliteHistory history(path, log);
  engine::headless::MemoryStore store;
  engine::Random random;
  std::ostringstream out;
  engine::headless::HeadlessRunner runner(out, {1280, 768}, store, {HIJAIYAH_ASSET_DIR}, random,
                                          &history);
  settings::load(runner.settings());
  runner.director().setDesignResolution(kDesignSize, engine::FitPolicy::FixedHeight);
  for (auto _ : state) benchmark::DoNotOptimize(Laporan::createScene(runner.director()));
}

void ReportFrom100kAnswers(benchmark::State& state) {
  reportBuiltFrom(state, stored().path);
}
BENCHMARK(ReportFrom100kAnswers)->Unit(benchmark::kMillisecond);

// The reference: the same report on a history with no answers.
void ReportFromNoAnswers(benchmark::State& state) {
  Folder folder;
  reportBuiltFrom(state, storeWithAnswers(folder, 0));
}
BENCHMARK(ReportFromNoAnswers)->Unit(benchmark::kMillisecond);

}  // namespace
