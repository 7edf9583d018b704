// A folder on a small file system of its own (a tmpfs), which `fill()` makes full: from then on
// every byte written there fails with "No space left on device", as on a real full disk, while
// files already there can still be read. Mounting one needs root; elsewhere `mounted()` is
// false and the test skips, saying why.
#pragma once

#include <stdlib.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace testing_support {

class FullDisk {
 public:
  // Plenty for a store or a few pictures before it is filled.
  explicit FullDisk(std::size_t kilobytes = 512) {
    std::string pattern = std::filesystem::temp_directory_path() / "hijaiyah-full-XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
      mounted_ = true;
    else
      why_ = std::strerror(errno);
  }
  ~FullDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  bool mounted() const { return mounted_; }
  // Why no small file system could be mounted ("Operation not permitted" when not root).
  std::string whyNot() const { return "cannot mount a small tmpfs: " + why_; }
  const std::filesystem::path& path() const { return folder_; }

  // Takes every free byte, so that the next write fails.
  void fill() const {
    FILE* filler = std::fopen((folder_ / "filler").c_str(), "wb");
    if (!filler) return;
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, filler) == sizeof block) {
    }
    // What is left is less than a block, and a page of the file system at most.
    while (std::fwrite(block, 1, 1, filler) == 1 && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace testing_support
