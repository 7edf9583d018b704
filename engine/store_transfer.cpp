/*
 * Copies the store out to dated files in one folder and brings such a file back in. A save without
 * a path picks a free name and a load picks the newest copy; both then hand that path to the
 * method that does the work. The store file itself exports, imports and restores, while the code
 * here chooses paths and reports each outcome twice, in the log and in a notice to the player. A
 * failure is reported and ends the call there.
 */
#include "engine/store_transfer.h"

#include <ctime>
#include <filesystem>

#include "engine/log.h"
#include "engine/store_file.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "hijaiyah-kemajuan-";
constexpr const char* kSuffix = ".sqlite";

// The day on this device's calendar, as the parent reads it on the file's name.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Ten characters of date and the closing NUL fit.
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &local);
  return day;
}

// The length must exceed both ends together (18 + 7), so something stands between them and the
// subtraction below cannot wrap. The middle is not checked as a date.
bool isCopyName(const std::string& name) {
  const std::string prefix = kPrefix;
  const std::string suffix = kSuffix;
  return name.size() > prefix.size() + suffix.size() &&
         name.compare(0, prefix.size(), prefix) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// The file and the log are kept by reference and must outlive this object; the folder may be
// empty.
StoreTransfer::StoreTransfer(StoreFile& file, Log& log, std::string folder)
    : file_(file), log_(log), folder_(std::move(folder)) {}

std::string StoreTransfer::freeName(const std::string& folder) {
  const std::string stem = (fs::path(folder) / (kPrefix + today())).string();
  // The first copy of a day has no number and the second ends in -2.
  for (int copy = 1;; ++copy) {
    std::string name = stem;
    if (copy > 1) name.append("-").append(std::to_string(copy));
    name.append(kSuffix);
    std::error_code error;
    // The link itself is examined, so a dangling link also counts as a taken name.
    if (fs::symlink_status(name, error).type() == fs::file_type::not_found) return name;
  }
}

std::string StoreTransfer::newestCopy(const std::string& folder) {
  std::string newest;
  fs::file_time_type newestTime{};
  std::error_code error;
  // A folder that cannot be opened gives no entries, hence an empty result.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::error_code entryError;
    if (!entry.is_regular_file(entryError) || !isCopyName(entry.path().filename().string()))
      continue;
    const auto time = entry.last_write_time(entryError);
    // Two copies of the same moment: the later name (-2 after none, -10 after -9) is the
    // later copy.
    const std::string name = entry.path().string();
    // Length is compared first because plain text order would put -10 before -9, and -2.sqlite
    // before .sqlite.
    const bool laterName =
        name.size() > newest.size() || (name.size() == newest.size() && name > newest);
    // The first candidate is taken whatever its time, since the starting value of newestTime need
    // not be earlier than a real file's.
    if (newest.empty() || time > newestTime || (time == newestTime && laterName)) {
      newest = name;
      newestTime = time;
    }
  }
  return newest;
}

void StoreTransfer::save() {
  if (folder_.empty()) {
    log_.write("progress not saved: there is no folder to save it in");
    return tell("Kemajuan tidak dapat disimpan.", "Tidak ada tempat untuk menyimpannya.");
  }
  saveTo(freeName(folder_));
}

// Uses the path as given; only save() looks for a free name first.
bool StoreTransfer::saveTo(const std::string& path) {
  if (auto saved = file_.exportTo(path); !saved) {
    log_.printf("progress not saved to %s: %s", path.c_str(), saved.reason().c_str());
    tell("Kemajuan tidak dapat disimpan di:", path);
    return false;
  }
  log_.printf("progress saved to %s", path.c_str());
  tell("Kemajuan tersimpan di:", path);
  return true;
}

// True comes back even when nothing was found or the copy was refused, so it does not mean that
// progress was loaded.
bool StoreTransfer::load() {
  const std::string newest = folder_.empty() ? std::string() : newestCopy(folder_);
  if (newest.empty()) {
    log_.printf("progress not loaded: no copy in %s", folder_.c_str());
    tell("Belum ada berkas kemajuan untuk dimuat.",
         "Taruh berkas hijaiyah-kemajuan-....sqlite di " + folder_);
    return true;
  }
  loadFrom(newest);
  return true;
}

void StoreTransfer::loadFrom(const std::string& path) {
  if (!file_.inFile()) {
    log_.printf("progress not loaded from %s: the store is not in its file now", path.c_str());
    return tell("Kemajuan tidak dapat dimuat sekarang.",
                "Kemajuan di sini hanya tersimpan sampai permainan ditutup.");
  }
  if (auto loaded = file_.importFrom(path); !loaded) {
    log_.printf("progress refused from %s: %s", path.c_str(), loaded.reason().c_str());
    return tell("Berkas itu bukan kemajuan Hijaiyah; tidak ada yang berubah.", path);
  }
  log_.printf("progress loaded from %s; the store before it is kept as %s", path.c_str(),
              file_.previousPath().c_str());
  tell("Kemajuan sudah dimuat.", "Kemajuan sebelumnya disimpan dan dapat dikembalikan.");
}

void StoreTransfer::restore() {
  if (auto restored = file_.restorePrevious(); !restored) {
    log_.printf("progress not restored: %s", restored.reason().c_str());
    return tell("Kemajuan sebelumnya tidak dapat dikembalikan.");
  }
  log_.write("progress restored from the store kept aside");
  tell("Kemajuan sebelumnya sudah dikembalikan.");
}

bool StoreTransfer::hasPrevious() const {
  return file_.hasPrevious();
}

}  // namespace engine
