// Every sound of each built tree (the desktop's and the site's) at the loudness the asset build
// gives it: voices and effects at -17 dBFS RMS, the music (the scores of assets/sound/) 3 dB under
// them, so that a click, a praise and a syllable sound equally loud next to each other. Decoded the
// way the app decodes them, by SDL_mixer, into mono float samples.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/assets/asset_trees.h"

namespace {

namespace fs = std::filesystem;

constexpr double kForegroundRms = -17.0;
constexpr double kMusicRms = -20.0;
// The MP3 encoding takes a little from the level set on the WAV, the levelling stops within
// 0.2 dB of its aim: a sound further off than this was not levelled.
constexpr double kTolerance = 1.0;

std::set<std::string> musicNames() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(HIJAIYAH_SOURCE_DIR) / "assets/sound"))
    if (entry.path().extension() == ".score") names.insert(entry.path().stem().string());
  return names;
}

double rmsDb(const Mix_Chunk& chunk) {
  const auto* samples = reinterpret_cast<const float*>(chunk.abuf);
  const std::size_t count = chunk.alen / sizeof(float);
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
  return count == 0 ? -INFINITY : 10 * std::log10(sum / double(count));
}

struct SoundLevels : ::testing::TestWithParam<AssetTree> {
  SoundLevels() {
    ready =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_F32SYS, 1, 1024) == 0;
  }
  ~SoundLevels() override {
    if (ready) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool ready = false;
};

TEST_P(SoundLevels, EverySoundIsAtItsLevel) {
  ASSERT_TRUE(ready) << Mix_GetError();
  const std::set<std::string> music = musicNames();
  ASSERT_FALSE(music.empty());
  const fs::path sounds = fs::path(GetParam().folder) / "sound";
  int checked = 0;
  std::ostringstream off;
  for (const auto& entry : fs::recursive_directory_iterator(sounds)) {
    if (entry.path().extension() != ".mp3") continue;
    Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str());
    if (!chunk) {
      off << entry.path() << ": " << Mix_GetError() << "\n";
      continue;
    }
    const double level = rmsDb(*chunk);
    Mix_FreeChunk(chunk);
    const double wanted = music.count(entry.path().stem().string()) ? kMusicRms : kForegroundRms;
    if (!(std::abs(level - wanted) <= kTolerance))
      off << fs::relative(entry.path(), sounds) << ": " << level << " dBFS, " << wanted
          << " wanted\n";
    ++checked;
  }
  EXPECT_GT(checked, 300);
  EXPECT_EQ(off.str(), "");
}

INSTANTIATE_TEST_SUITE_P(EachTree, SoundLevels, ::testing::ValuesIn(kAssetTrees), assetTreeName);

}  // namespace
