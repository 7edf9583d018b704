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

// Why what `file` names is not an ordinary file that can be read, or nothing; `info` then
// describes it.
std::string refusal(const Descriptor& file, struct stat& info) {
  if (file.get() < 0) return std::string("cannot be opened (") + std::strerror(errno) + ")";
  if (::fstat(file.get(), &info) != 0)
    return std::string("cannot be read (") + std::strerror(errno) + ")";
  if (!S_ISREG(info.st_mode))
    return std::string("is ") + kindOf(info.st_mode) + ", not an ordinary file";
  return {};
}

// O_NONBLOCK: opening a pipe with no writer must not wait; it is refused by `refusal`.
int openWithoutWaiting(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

FileContents readOrdinaryFile(const std::string& path, std::size_t limit) {
  const Descriptor file(openWithoutWaiting(path));
  struct stat info {};
  if (auto problem = refusal(file, info); !problem.empty()) return failure(std::move(problem));
  const auto tooLarge = "is larger than " + sizeText(limit);
  if (static_cast<std::uintmax_t>(info.st_size) > limit) return failure(tooLarge);

  // The size is only a hint: a file that grows while it is read is still cut at the limit.
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t filled = 0;
  for (;;) {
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

FileStream openOrdinaryFile(const std::string& path) {
  FileStream opened;
  {
    const Descriptor file(openWithoutWaiting(path));
    struct stat info {};
    opened.problem = refusal(file, info);
  }
  if (!opened.problem.empty()) return opened;
  // Checked just above through a descriptor of its own: a stream cannot be asked what it opened.
  opened.stream.open(path, std::ios::binary);
  if (!opened.stream)
    opened.problem = std::string("cannot be opened (") + std::strerror(errno) + ")";
  return opened;
}

}  // namespace engine
