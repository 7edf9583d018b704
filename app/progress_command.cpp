#include "app/progress_command.h"

#include <optional>

#include "engine/plist.h"
#include "engine/sqlite_history.h"
#include "learning/volume_readings.h"

int progressCommand(const std::string& storePath, std::ostream& out, std::ostream& errors,
                    const mastery::Readings& readings) {
  if (storePath.empty()) {
    errors << "hijaiyah: there is no store to read: HOME is not set (name one with --store)\n";
    return 1;
  }
  mastery::ProgressCounter counter(readings);
  const auto read = engine::readStoredAnswers(
      storePath, engine::kFirstChild,
      [&counter](const engine::AnswerView& answer) { counter.add(answer); });
  if (!read) {
    errors << "hijaiyah: cannot read the store " << read.reason() << "\n";
    return 1;
  }
  out << mastery::progressCsv(counter.progress());
  return 0;
}

std::optional<mastery::Readings> readingsForProgress(const std::string& catalogueFile, int volume,
                                                     std::ostream& errors) {
  if (volume == engine::kFirstVolume) return mastery::letterReadings();
  try {
    const auto root = engine::readPlistFile(catalogueFile);
    if (volume <= catalogue::volumeCount(root)) return catalogue::volumeReadings(root, volume);
    errors << "hijaiyah: the catalogue " << catalogueFile << " has no volume " << volume
           << " (it has " << catalogue::volumeCount(root) << ")\n";
  } catch (const engine::PlistError& e) {
    errors << "hijaiyah: cannot read the catalogue " << catalogueFile << ": " << e.what() << "\n";
  }
  return std::nullopt;
}
