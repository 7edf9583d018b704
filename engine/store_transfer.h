// Moving the progress through files in one folder: a copy is saved there as
// hijaiyah-kemajuan-YYYY-MM-DD.sqlite (the day's date; -2, -3, ... when that name is taken, as a
// copy already there is never replaced), and a load takes the newest such file found there.
// The desktop uses the home folder, a headless run the store's own folder, so that a script
// can move progress between two stores by name. Each step is said in one `log` line beginning
// "progress ", and the lines of a load or a restore that worked say "progress loaded" and
// "progress restored": the page in a browser holds those until its storage has the new store.
#pragma once

#include <string>

#include "engine/progress_transfer.h"

namespace engine {

class Log;
class StoreFile;

class StoreTransfer : public ProgressTransfer {
 public:
  StoreTransfer(StoreFile& file, Log& log, std::string folder);

  void save() override;
  bool load() override;
  void restore() override;
  bool hasPrevious() const override;

  // Saves a copy at `path`; false when it could not (said in the log and the notice).
  bool saveTo(const std::string& path);
  // Loads the copy at `path` in place of the store, or refuses it.
  void loadFrom(const std::string& path);

  // The name a copy saved today takes in `folder`: the first not yet taken.
  static std::string freeName(const std::string& folder);
  // The newest copy in `folder`, or empty.
  static std::string newestCopy(const std::string& folder);

 private:
  StoreFile& file_;
  Log& log_;
  std::string folder_;
};

}  // namespace engine
