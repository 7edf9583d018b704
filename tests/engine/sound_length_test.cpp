// The playing time of an MP3 from its frames, on files made of frames built here.
#include "engine/sound_length.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A layer III frame of `size` bytes behind the header bytes b1 and b2, filled with `fill`.
std::string frame(unsigned char b1, unsigned char b2, std::size_t size, char fill = '\0') {
  std::string bytes(size, fill);
  bytes[0] = '\xff';
  bytes[1] = static_cast<char>(b1);
  bytes[2] = static_cast<char>(b2);
  return bytes;
}

// MPEG-1 at 44.1 kHz, 128 kbit/s: 417 bytes, 1152 samples.
std::string mpeg1(char fill = '\0') {
  return frame(0xfb, 0x90, 417, fill);
}
// MPEG-2 at 22.05 kHz, 64 kbit/s, the voices' format: 208 bytes, 576 samples.
std::string mpeg2() {
  return frame(0xf3, 0x80, 208);
}
std::string times(int n, const std::string& piece) {
  std::string all;
  for (int i = 0; i < n; ++i) all += piece;
  return all;
}
// An ID3v2 tag holding `size` bytes after its header.
std::string id3(unsigned char size) {
  return std::string("ID3\x04\x00\x00\x00\x00\x00", 9) + static_cast<char>(size) +
         std::string(size, 'x');
}

struct Case {
  const char* name;
  std::string bytes;
  std::optional<double> seconds;
};

TEST(SoundLength, CountsTheFramesThatHoldSound) {
  std::string info = mpeg1();
  info.replace(36, 4, "Info");
  // A LAME tag: 576 samples of delay and 1063 of padding.
  std::string lame = info;
  lame.replace(156, 9, "LAME3.100");
  lame.replace(156 + 21, 3, "\x24\x04\x27");
  const Case cases[] = {
      {"MPEG-1 frames", times(10, mpeg1()), 10 * 1152 / 44100.0},
      {"MPEG-2 frames after a tag", id3(20) + times(5, mpeg2()), 5 * 576 / 22050.0},
      {"the encoder's Info frame is not sound", info + times(4, mpeg1()), 4 * 1152 / 44100.0},
      {"the encoder's silence is taken off", lame + times(4, mpeg1()),
       (4 * 1152 - 576 - 1063) / 44100.0},
      {"an ID3v1 tag at the end", times(3, mpeg2()) + "TAG" + std::string(125, ' '),
       3 * 576 / 22050.0},
      {"a cut-off last frame", times(2, mpeg2()) + mpeg2().substr(0, 100), 2 * 576 / 22050.0},
      {"a padded frame", frame(0xfb, 0x92, 418) + mpeg1(), 2 * 1152 / 44100.0},
      {"no frame", "not a sound at all", std::nullopt},
      {"nothing", "", std::nullopt},
      {"a layer II frame", times(3, frame(0xfd, 0x90, 417)), std::nullopt},
      {"only a tag", id3(20), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto seconds = engine::mp3Seconds(c.bytes);
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.name;
    if (seconds) {
      EXPECT_NEAR(*seconds, *c.seconds, 1e-9) << c.name;
    }
  }
}

}  // namespace
