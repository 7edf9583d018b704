// The length the app reads from a sound's frames is the length that SDL_mixer plays, for every
// sound of each built tree (the desktop's and the site's): what a screen times around a voice ends
// when the voice does.
#include "engine/sound_length.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/file_reader.h"
#include "tests/assets/asset_trees.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
// The decoder also leaves out its own delay (529 samples, 24 ms at the voices' rate); a length
// further off than this is misread.
constexpr double kTolerance = 0.03;

struct SoundLength : ::testing::TestWithParam<AssetTree> {};

TEST_P(SoundLength, TheFramesGiveTheLengthTheMixerPlays) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_F32SYS, 1, 1024), 0) << Mix_GetError();
  const fs::path sounds = fs::path(GetParam().folder) / "sound";
  int checked = 0;
  std::ostringstream off;
  for (const auto& entry : fs::recursive_directory_iterator(sounds)) {
    if (entry.path().extension() != ".mp3") continue;
    Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str());
    ASSERT_NE(chunk, nullptr) << entry.path() << ": " << Mix_GetError();
    const double played = double(chunk->alen) / sizeof(float) / kRate;
    Mix_FreeChunk(chunk);
    const auto file = engine::readOrdinaryFile(entry.path().string());
    ASSERT_TRUE(file.bytes) << entry.path();
    const auto counted = engine::mp3Seconds(*file.bytes);
    if (!counted || std::abs(*counted - played) > kTolerance)
      off << fs::relative(entry.path(), sounds) << ": " << (counted ? *counted : -1)
          << " s counted, " << played << " s played\n";
    ++checked;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_GT(checked, 300);
  EXPECT_EQ(off.str(), "");
}

INSTANTIATE_TEST_SUITE_P(EachTree, SoundLength, ::testing::ValuesIn(kAssetTrees), assetTreeName);

}  // namespace
