// Every voice-over of each built tree dies away at its end instead of stopping short: just before
// it falls silent it is far quieter than at its loudest. Decoded the way the app decodes it, by
// SDL_mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assets/asset_trees.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr std::size_t kWindow = kRate / 100;  // 10 ms
// Quieter than this, a window holds nothing but the encoder's faint trail.
constexpr double kSilent = -75;
// How far under its loudest a voice is 20 ms before it falls silent: a word cut off in the
// middle of its last sound ("Bagus!" was 22 dB under) is above this.
constexpr double kDiedAway = 35;

std::vector<std::string> voiceOverNames() {
  std::vector<std::string> names;
  std::ifstream table(fs::path(HIJAIYAH_SOURCE_DIR) / "assets/sound/voices.tsv");
  for (std::string line; std::getline(table, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line.substr(0, line.find('\t')));
  return names;
}

std::vector<double> windowLevels(const Mix_Chunk& chunk) {
  const auto* samples = reinterpret_cast<const float*>(chunk.abuf);
  const std::size_t count = chunk.alen / sizeof(float);
  std::vector<double> levels;
  for (std::size_t at = 0; at + kWindow <= count; at += kWindow) {
    double sum = 0;
    for (std::size_t i = at; i < at + kWindow; ++i) sum += double(samples[i]) * samples[i];
    levels.push_back(sum > 0 ? 10 * std::log10(sum / kWindow) : -200);
  }
  return levels;
}

struct VoiceEndings : ::testing::TestWithParam<AssetTree> {};

TEST_P(VoiceEndings, EveryVoiceOverDiesAwayBeforeItFallsSilent) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_F32SYS, 1, 1024), 0) << Mix_GetError();
  const auto names = voiceOverNames();
  EXPECT_GT(names.size(), 20u);
  std::ostringstream cut;
  for (const auto& name : names) {
    const fs::path file = fs::path(GetParam().folder) / "sound" / (name + ".mp3");
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
    const auto levels = windowLevels(*chunk);
    Mix_FreeChunk(chunk);
    const auto loudest = *std::max_element(levels.begin(), levels.end());
    std::size_t end = levels.size();
    while (end > 0 && levels[end - 1] < kSilent) --end;
    ASSERT_GE(end, 3u) << name;
    const double before = levels[end - 3];
    if (loudest - before < kDiedAway)
      cut << name << ": " << loudest - before << " dB under its loudest 20 ms before its end\n";
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_EQ(cut.str(), "");
}

INSTANTIATE_TEST_SUITE_P(EachTree, VoiceEndings, ::testing::ValuesIn(kAssetTrees), assetTreeName);

}  // namespace
