#include "app/progress_command.h"

#include "engine/sqlite_history.h"
#include "learning/mastery.h"

int progressCommand(const std::string& storePath, std::ostream& out, std::ostream& errors) {
  const auto answers = engine::readStoredAnswers(storePath, engine::kFirstChild);
  if (!answers) {
    errors << "hijaiyah: cannot read the store " << answers.reason() << "\n";
    return 1;
  }
  out << mastery::progressCsv(mastery::progressOf(answers.value()));
  return 0;
}
