/*
 * Copies a whole store out to a file, or puts such a file in the place of the store. Both commands
 * open the store through StoreFile, stop if it did not open in its file, and leave the copying to
 * it. Each ends with status 0 and a line on out, or status 1 and a line on errors.
 */
#include "app/transfer_command.h"

#include <filesystem>
#include <vector>

#include "engine/log.h"
#include "engine/store_file.h"

namespace {

// What the store says while it opens: a store that ends up in memory is the reason the
// command cannot be done, in its first line.
class KeptLines : public engine::Log {
 public:
  void write(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

// True means the command must stop, and the reason has then been printed; storeUnusable answers
// the same way.
bool noStore(const std::string& storePath, std::ostream& errors) {
  if (!storePath.empty()) return false;
  errors << "hijaiyah: there is no store: HOME is not set (name one with --store)\n";
  return true;
}

bool storeUnusable(const engine::StoreFile& store, const KeptLines& said, std::ostream& errors) {
  if (store.inFile()) return false;
  // The first line logged while opening gives the reason; the general wording serves when nothing
  // was logged.
  errors << "hijaiyah: "
         << (said.lines.empty() ? std::string("the store cannot be used") : said.lines.front())
         << "\n";
  return true;
}

}  // namespace

int exportProgressCommand(const std::string& storePath, const std::string& file, std::ostream& out,
                          std::ostream& errors) {
  if (noStore(storePath, errors)) return 1;
  // With an error code, exists() does not throw: a path that cannot be examined counts as no
  // store.
  std::error_code error;
  // Copying a store that is not there would make an empty one first.
  if (!std::filesystem::exists(storePath, error)) {
    errors << "hijaiyah: there is no store at " << storePath << " to export\n";
    return 1;
  }
  // Declared before the store so that it is destroyed after it, as the store may log until its
  // end.
  KeptLines said;
  engine::StoreFile store(storePath, said);
  if (storeUnusable(store, said, errors)) return 1;
  if (auto exported = store.exportTo(file); !exported) {
    errors << "hijaiyah: --export-progress " << file << ": " << exported.reason() << "\n";
    return 1;
  }
  out << "the progress is saved in " << file << "\n";
  return 0;
}

int importProgressCommand(const std::string& storePath, const std::string& file, std::ostream& out,
                          std::ostream& errors) {
  // A missing store is no error here, unlike in the export, because its content is to be replaced
  // anyway.
  if (noStore(storePath, errors)) return 1;
  KeptLines said;
  engine::StoreFile store(storePath, said);
  if (storeUnusable(store, said, errors)) return 1;
  if (auto imported = store.importFrom(file); !imported) {
    errors << "hijaiyah: --import-progress " << file << " is not loaded: " << imported.reason()
           << "; nothing changed\n";
    return 1;
  }
  out << "the progress in " << file << " is loaded; the store before it is kept as "
      << store.previousPath() << "\n";
  return 0;
}
