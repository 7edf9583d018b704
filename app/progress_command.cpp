/*
 * Feeds the first child's stored answers one at a time into a counter, then prints its result as
 * CSV.
 */
#include "app/progress_command.h"

#include "engine/sqlite_history.h"
#include "learning/mastery.h"

int progressCommand(const std::string& storePath, std::ostream& out, std::ostream& errors) {
  if (storePath.empty()) {
    errors << "hijaiyah: there is no store to read: HOME is not set (name one with --store)\n";
    return 1;
  }
  mastery::ProgressCounter counter;
  const auto read = engine::readStoredAnswers(
      storePath, engine::kFirstChild,
      [&counter](const engine::AnswerView& answer) { counter.add(answer); });
  if (!read) {
    errors << "hijaiyah: cannot read the store " << read.reason() << "\n";
    return 1;
  }
  // The CSV is written after the read has succeeded, so a failed read leaves out untouched.
  out << mastery::progressCsv(counter.progress());
  return 0;
}
