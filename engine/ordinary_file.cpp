/*
 * Opens the path, checks the type and size of what was opened, then reads it in 64 KiB pieces to
 * the end, throwing FileError at the first problem. The descriptor is closed on return and on a
 * throw alike.
 */
#include "engine/ordinary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Closes the descriptor however the read ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void fail(const std::string& path, const std::string& why) {
  throw FileError(path + ": " + why);
}

std::string sizeText(std::size_t bytes) {
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  // Only exact multiples are shortened, so the limit is never rounded: 2097152 gives "2 MB",
  // 1500000 gives "1500000 bytes".
  if (bytes >= kMegabyte && bytes % kMegabyte == 0)
    return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string readOrdinaryFile(const std::string& path, std::size_t limit) {
  // Not blocking: opening a pipe with no writer must not wait for one.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) fail(path, std::strerror(errno));
  struct stat info {};
  // Asks about the open descriptor rather than the path, so the file checked is the one read even
  // if the name is replaced in between.
  if (::fstat(file.fd, &info) != 0) fail(path, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) fail(path, "a folder, not a file");
  if (!S_ISREG(info.st_mode)) fail(path, "not an ordinary file");
  const std::string tooLarge = "larger than " + sizeText(limit);
  if (static_cast<std::size_t>(info.st_size) > limit) fail(path, tooLarge);
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    // A signal arrived before any data, which is no failure of the file, so the read is repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(path, std::strerror(errno));
    if (n == 0) return text;
    // The file may grow while it is read.
    if (text.size() + static_cast<std::size_t>(n) > limit) fail(path, tooLarge);
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace engine
