// A voice's syllables as the asset build reads them from its level envelope
// (tools/assetgen/envelope.py): the RMS level of every 10 ms; a frame sounds when it is within
// 25 dB of the loudest and above -60 dBFS; a quiet shorter than 60 ms stays inside a syllable
// and a sounding stretch shorter than 30 ms (a consonant's burst on its own) is none.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace voice_envelope {

inline constexpr int kRate = 44100;
inline constexpr int kFrame = kRate / 100;  // 10 ms
inline constexpr double kRangeDb = 25;
inline constexpr double kSilenceDb = -60;
inline constexpr int kJoinedQuietFrames = 6;
inline constexpr int kShortestSyllableFrames = 3;

struct Stretch {
  int begin, end;  // frames
  int frames() const { return end - begin; }
};

inline std::vector<Stretch> syllables(const float* samples, std::size_t count) {
  std::vector<double> levels;
  for (std::size_t start = 0; start + kFrame <= count; start += kFrame) {
    double energy = 0;
    for (int i = 0; i < kFrame; ++i) energy += double(samples[start + i]) * samples[start + i];
    levels.push_back(10 * std::log10(energy / kFrame + 1e-12));
  }
  std::vector<Stretch> runs;
  if (levels.empty()) return runs;
  const double floor =
      std::max(kSilenceDb, *std::max_element(levels.begin(), levels.end()) - kRangeDb);
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    if (levels[i] <= floor) continue;
    if (!runs.empty() && i - runs.back().end < kJoinedQuietFrames)
      runs.back().end = i + 1;
    else
      runs.push_back({i, i + 1});
  }
  std::erase_if(runs, [](const Stretch& s) { return s.frames() < kShortestSyllableFrames; });
  return runs;
}

}  // namespace voice_envelope
