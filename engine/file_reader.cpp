/*
 * Reads a whole file into memory through one descriptor: it is opened, its kind and size are
 * checked, and only then are its bytes read up to the limit. A failure at any step becomes a
 * problem text without bytes, and the descriptor's owner closes it on each return path.
 */
#include "engine/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

// Only whole megabytes are shortened: 67108864 gives "64 MB", while 1500000 stays "1500000 bytes".
std::string sizeText(std::size_t bytes) {
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  if (bytes >= kMegabyte && bytes % kMegabyte == 0)
    return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor a second time.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

FileContents failure(std::string problem) {
  return {std::nullopt, std::move(problem)};
}

}  // namespace

FileContents readOrdinaryFile(const std::string& path, std::size_t limit) {
  // O_NONBLOCK: opening a pipe with no writer must not wait; it is refused just below.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0)
    return failure(std::string("cannot be opened (") + std::strerror(errno) + ")");
  struct stat info {};
  // Asks the open descriptor, not the path, so the file checked is the one read even if the path
  // is replaced meanwhile.
  if (::fstat(file.get(), &info) != 0)
    return failure(std::string("cannot be read (") + std::strerror(errno) + ")");
  if (!S_ISREG(info.st_mode))
    return failure(std::string("is ") + kindOf(info.st_mode) + ", not an ordinary file");
  const auto tooLarge = "is larger than " + sizeText(limit);
  if (static_cast<std::uintmax_t>(info.st_size) > limit) return failure(tooLarge);

  // The size is only a hint: a file that grows while it is read is still cut at the limit.
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t filled = 0;
  for (;;) {
    // A full buffer grows to at most limit + 1 bytes, and filling that last byte proves the file
    // too large. With a limit of 10, a 10-byte file grows the buffer to 11, reads 0 and passes; an
    // 11th byte makes it fail.
    if (filled == bytes.size()) {
      if (bytes.size() > limit) return failure(tooLarge);
      bytes.resize(std::min(limit + 1, bytes.size() + 4096));
    }
    const auto got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failure(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return {std::move(bytes), {}};
}

}  // namespace engine
