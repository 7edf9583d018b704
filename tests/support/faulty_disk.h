// A disk that fails on demand, for the store's tests: an SQLite file layer over the real one
// that counts every write, truncation and flush to a file, and from a chosen one on either
// fails them with an input or output error (a passing fault, turned off again with `mend()`)
// or drops them as a power cut would (nothing more reaches the disk). While it lives it is the
// file layer every new connection uses.
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace testing_support {

class FaultyDisk {
 public:
  FaultyDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "faulty-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // Every write, truncation and flush from now on fails, until `mend()`.
  void failFromNow() { failing_ = true; }
  void mend() { failing_ = false; }
  // From the `n`-th change counted since the start (1-based) on, none reaches the disk.
  void cutAt(long n) { cutAt_ = n; }
  long changes() const { return changes_; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    FaultyDisk* disk;
  };

  // Whether the change about to be made must fail.
  bool refuses() {
    ++changes_;
    return failing_ || (cutAt_ > 0 && changes_ >= cutAt_);
  }

  static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
  static FaultyDisk& disk(sqlite3_file* file) { return *reinterpret_cast<File*>(file)->disk; }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out) {
    auto* self = static_cast<FaultyDisk*>(vfs->pAppData);
    auto* wrapped = reinterpret_cast<File*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    wrapped->disk = self;
    const int opened = self->real_->xOpen(self->real_, name, wrapped->real, flags, out);
    wrapped->base.pMethods = wrapped->real->pMethods ? &kMethods : nullptr;
    return opened;
  }

  static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
  static int read(sqlite3_file* f, void* to, int n, sqlite3_int64 at) {
    return real(f)->pMethods->xRead(real(f), to, n, at);
  }
  static int write(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
    if (disk(f).refuses()) return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), from, n, at);
  }
  static int truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (disk(f).refuses()) return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
  }
  static int sync(sqlite3_file* f, int flags) {
    if (disk(f).refuses()) return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
  }
  static int size(sqlite3_file* f, sqlite3_int64* out) {
    return real(f)->pMethods->xFileSize(real(f), out);
  }
  static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
  static int unlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
  }
  static int reserved(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
  }
  static int control(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
  }
  static int sector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
  static int traits(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
  static int shmMap(sqlite3_file* f, int region, int bytes, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, bytes, extend, out);
  }
  static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
  }
  static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
  static int shmUnmap(sqlite3_file* f, int remove) {
    return real(f)->pMethods->xShmUnmap(real(f), remove);
  }
  // No memory-mapped reads: every page goes through `read`.
  static int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
  }
  static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  static constexpr sqlite3_io_methods kMethods = {
      3,       close,  read,   write,  truncate, sync,       size,     lock,  unlock, reserved,
      control, sector, traits, shmMap, shmLock,  shmBarrier, shmUnmap, fetch, unfetch};

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  bool failing_ = false;
  long cutAt_ = 0;
  long changes_ = 0;
};

}  // namespace testing_support
