#include "engine/sound_length.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kId3HeaderSize = 10;

// kbit/s by bitrate index, for MPEG-1 and for MPEG-2 and 2.5 (index 0 "free" and 15 are not
// playable sizes).
constexpr std::array<int, 16> kMpeg1Bitrates{0,   32,  40,  48,  56,  64,  80,  96,
                                             112, 128, 160, 192, 224, 256, 320, 0};
constexpr std::array<int, 16> kMpeg2Bitrates{0,  8,  16, 24,  32,  40,  48,  56,
                                             64, 80, 96, 112, 128, 144, 160, 0};

struct Frame {
  std::size_t bytes = 0;
  int samples = 0;
  int sampleRate = 0;
};

std::optional<Frame> frameAt(std::string_view data, std::size_t at) {
  if (data.size() - at < kHeaderSize) return std::nullopt;
  const auto* h = reinterpret_cast<const unsigned char*>(data.data() + at);
  if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) return std::nullopt;
  const int version = (h[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5, 1: reserved
  const int layer = (h[1] >> 1) & 3;    // 1: layer III
  const int bitrateIndex = h[2] >> 4;
  const int rateIndex = (h[2] >> 2) & 3;
  if (version == 1 || layer != 1 || rateIndex == 3) return std::nullopt;
  const bool mpeg1 = version == 3;
  const int kbps =
      (mpeg1 ? kMpeg1Bitrates : kMpeg2Bitrates)[static_cast<std::size_t>(bitrateIndex)];
  if (kbps == 0) return std::nullopt;
  constexpr std::array<int, 3> kMpeg1Rates{44100, 48000, 32000};
  const int divisor = version == 3 ? 1 : version == 2 ? 2 : 4;
  const int rate = kMpeg1Rates[static_cast<std::size_t>(rateIndex)] / divisor;
  const int samples = mpeg1 ? 1152 : 576;
  const int padding = (h[2] >> 1) & 1;
  // Bytes of one frame: its bits (samples x bit rate / sample rate) over 8, and the pad byte.
  const std::size_t bytes = static_cast<std::size_t>(samples / 8) * static_cast<std::size_t>(kbps) *
                                1000 / static_cast<std::size_t>(rate) +
                            static_cast<std::size_t>(padding);
  if (bytes < kHeaderSize || data.size() - at < bytes) return std::nullopt;
  return Frame{bytes, samples, rate};
}

// The size of an ID3v2 tag at the start (its header, its syncsafe size, a footer), or 0.
std::size_t id3Size(std::string_view data) {
  if (data.size() < kId3HeaderSize || data.substr(0, 3) != "ID3") return 0;
  const auto* h = reinterpret_cast<const unsigned char*>(data.data());
  std::size_t size = 0;
  for (int i = 6; i < 10; ++i) size = size << 7 | (h[i] & 0x7f);
  const bool footer = (h[5] & 0x10) != 0;
  return kId3HeaderSize + size + (footer ? kId3HeaderSize : 0);
}

// An encoder's first frame that describes the file instead of holding sound.
bool isInfoFrame(std::string_view frame) {
  return frame.find("Xing") != std::string_view::npos ||
         frame.find("Info") != std::string_view::npos;
}

// The samples that the encoder put before and after the sound (its delay and padding, 12 bits
// each, 21 bytes into the LAME tag of the Info frame), which a decoder leaves out; 0 without
// the tag.
int encoderSilence(std::string_view frame) {
  constexpr std::size_t kDelayAt = 21;
  const auto tag = frame.find("LAME");
  if (tag == std::string_view::npos || frame.size() - tag < kDelayAt + 3) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(frame.data() + tag + kDelayAt);
  const int delay = b[0] << 4 | b[1] >> 4;
  const int padding = (b[1] & 0x0f) << 8 | b[2];
  return delay + padding;
}

}  // namespace

std::optional<double> mp3Seconds(std::string_view bytes) {
  std::size_t at = id3Size(bytes);
  long samples = 0;
  int rate = 0, silence = 0;
  bool first = true;
  while (at < bytes.size()) {
    const auto frame = frameAt(bytes, at);
    if (!frame) break;
    const auto content = bytes.substr(at, frame->bytes);
    if (first && isInfoFrame(content)) {
      silence = encoderSilence(content);
    } else {
      samples += frame->samples;
      rate = frame->sampleRate;
    }
    first = false;
    at += frame->bytes;
  }
  if (samples == 0) return std::nullopt;
  return static_cast<double>(std::max(samples - silence, 0L)) / rate;
}

}  // namespace engine
