// A throw-away asset folder for tests: pictures of chosen sizes (a PNG header is all the
// engine reads for layout), sounds of chosen lengths and any text file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class FixtureAssets {
 public:
  FixtureAssets() {
    char pattern[] = "/tmp/hijaiyah-assets-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  ~FixtureAssets() { std::filesystem::remove_all(root_); }
  FixtureAssets(const FixtureAssets&) = delete;
  FixtureAssets& operator=(const FixtureAssets&) = delete;

  const std::string& root() const { return root_; }

  // Writes the signature and header chunk of a PNG of the given size.
  void picture(const std::string& name, std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    auto be32 = [&](std::uint32_t v) {
      for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    };
    be32(13);
    bytes += "IHDR";
    be32(width);
    be32(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // the CRC is not checked by the size reader
    text(name, bytes);
  }

  // An MP3 of `frames` MPEG-2 layer III frames at 22,050 Hz, 576 samples each (kSoundFrame
  // seconds): all the engine reads of a sound is its frames.
  static constexpr double kSoundFrame = 576 / 22050.0;
  void sound(const std::string& name, int frames) {
    std::string frame(208, '\0');  // 64 kbit/s
    frame[0] = '\xff';
    frame[1] = '\xf3';
    frame[2] = '\x80';
    std::string bytes;
    for (int i = 0; i < frames; ++i) bytes += frame;
    text(name, bytes);
  }

  void text(const std::string& name, const std::string& contents) {
    const auto path = std::filesystem::path(root_) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
  }

 private:
  std::string root_;
};

}  // namespace testing_support
