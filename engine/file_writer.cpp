#include "engine/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace engine {

namespace {

Failure systemFailure() {
  return Failure{std::strerror(errno)};
}

// Why what stands at `path` may not be written, or nothing when it is an ordinary file or
// nothing stands there yet. The path itself is looked at: a link is never followed.
std::optional<Failure> notAnOrdinaryFile(const std::string& path) {
  struct stat found {};
  if (::lstat(path.c_str(), &found) != 0)
    return errno == ENOENT ? std::nullopt : std::optional<Failure>(systemFailure());
  const auto kind = found.st_mode & S_IFMT;
  if (kind == S_IFREG) return std::nullopt;
  const char* what = kind == S_IFLNK                      ? "a link"
                     : kind == S_IFDIR                    ? "a folder"
                     : kind == S_IFCHR || kind == S_IFBLK ? "a device"
                     : kind == S_IFIFO                    ? "a pipe"
                                                          : "something other than a file";
  return Failure{std::string("is ") + what + ", not an ordinary file"};
}

Result<void> writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? systemFailure() : Failure{"nothing written"};
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Writes the bytes to the new file `fd` and closes it: on the disk when it returns.
Result<void> fill(int fd, std::string_view bytes) {
  auto written = writeAll(fd, bytes);
  if (written && ::fsync(fd) != 0) written = systemFailure();
  if (::close(fd) != 0 && written) written = systemFailure();
  return written;
}

}  // namespace

Result<void> writeOrdinaryFile(const std::string& path, std::string_view bytes) {
  if (path.find('\0') != std::string::npos) return Failure{"the name holds a NUL byte"};
  if (auto refused = notAnOrdinaryFile(path)) return *refused;
  // Beside the file, so that renaming it into place is one step on one file system.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return systemFailure();
  // A new file is made for the owner only; a picture is for everyone to read.
  ::fchmod(fd, 0644);
  auto written = fill(fd, bytes);
  // The rename replaces whatever stands at the path now, a link put there meanwhile included,
  // and never writes through it.
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) written = systemFailure();
  if (!written) ::unlink(temporary.c_str());
  return written;
}

}  // namespace engine
