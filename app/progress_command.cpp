/*
 * Prints what one child knows of a volume's readings, counted from the answers in the store. The
 * readings come from the caller, who can get them from readingsForProgress: built in for the first
 * volume, taken from the catalogue for later ones. progressCommand then checks the child, feeds
 * the stored answers to a counter and prints the result.
 */
#include "app/progress_command.h"

#include <optional>

#include "engine/plist.h"
#include "engine/sqlite_history.h"
#include "learning/volume_readings.h"

namespace {

// 0 when the store at `storePath` has child `child`; otherwise, after one line on `errors`, 1
// when the store cannot be read and 2 when it has no such child.
int knownChild(const std::string& storePath, int child, std::ostream& errors) {
  if (child == engine::kFirstChild) return 0;  // every store has child 1, as it always had
  const auto children = engine::readStoredChildren(storePath);
  if (!children) {
    errors << "hijaiyah: cannot read the store " << children.reason() << "\n";
    return 1;
  }
  for (const auto& stored : children.value())
    if (stored.child.number == child) return 0;
  errors << "hijaiyah: the store " << storePath << " has no child " << child << "\n";
  return 2;
}

}  // namespace

int progressCommand(const std::string& storePath, std::ostream& out, std::ostream& errors,
                    const mastery::Readings& readings, int child) {
  if (storePath.empty()) {
    errors << "hijaiyah: there is no store to read: HOME is not set (name one with --store)\n";
    return 1;
  }
  // Checked before any counting, so that an unknown child gets an error instead of a table without
  // answers; the status, 1 or 2, is passed on as it is.
  if (const int known = knownChild(storePath, child, errors); known != 0) return known;
  mastery::ProgressCounter counter(readings);
  // The counter takes each answer as it is read, and the CSV is written only after the whole read
  // succeeds, so a read that breaks off prints no partial counts.
  const auto read = engine::readStoredAnswers(
      storePath, child, [&counter](const engine::AnswerView& answer) { counter.add(answer); });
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
    // With two volumes in the catalogue, volume 2 passes and 3 is refused. There is no lower bound
    // here: the command line already refuses numbers below 1.
    if (volume <= catalogue::volumeCount(root)) return catalogue::volumeReadings(root, volume);
    errors << "hijaiyah: the catalogue " << catalogueFile << " has no volume " << volume
           << " (it has " << catalogue::volumeCount(root) << ")\n";
  } catch (const engine::PlistError& e) {
    errors << "hijaiyah: cannot read the catalogue " << catalogueFile << ": " << e.what() << "\n";
  }
  return std::nullopt;
}
