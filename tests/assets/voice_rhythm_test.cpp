// The whole-item voices of each built tree (the desktop's and the site's) read as a teacher
// reads Iqro': the syllables one by one, evenly. Each voice is decoded the way the app decodes
// it (SDL_mixer, mono floats) and read from its level envelope, as the asset build reads it
// (voice_envelope.h). An item is even when it sounds in as many stretches as it has syllables,
// the longest at most 1.5 times the shortest, each pause between 0.1 and 0.4 s.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "play/game_screen.h"
#include "tests/assets/asset_trees.h"
#include "tests/assets/voice_envelope.h"

namespace {

namespace fs = std::filesystem;

using voice_envelope::kFrame;
using voice_envelope::kRate;
using voice_envelope::Stretch;
using voice_envelope::syllables;

constexpr double kLongestToShortest = 1.5;
constexpr double kShortestPause = 0.1, kLongestPause = 0.4;
constexpr double kEvenShare = 0.95;

// Why an item with `wanted` syllables is not even, or empty when it is.
std::string unevenness(const std::vector<Stretch>& heard, std::size_t wanted) {
  std::ostringstream why;
  if (heard.size() != wanted) {
    why << heard.size() << " syllables heard";
    return why.str();
  }
  const auto [shortest, longest] = std::minmax_element(
      heard.begin(), heard.end(),
      [](const Stretch& a, const Stretch& b) { return a.frames() < b.frames(); });
  if (longest->frames() > kLongestToShortest * shortest->frames())
    why << "syllables of " << shortest->frames() * 10 << " to " << longest->frames() * 10 << " ms";
  for (std::size_t k = 1; k < heard.size(); ++k) {
    const double pause = (heard[k].begin - heard[k - 1].end) / 100.0;
    if (pause < kShortestPause || pause > kLongestPause) why << " a pause of " << pause << " s";
  }
  return why.str();
}

TEST(EnvelopeSyllables, AreTheSoundingStretchesApartFromBurstsAndShortStops) {
  // 10 ms frames: 1 sounding, 0 silent.
  struct Case {
    std::string frames;
    std::vector<Stretch> wanted;
  };
  for (const Case& c : {
           Case{"0011110000000111100", {{2, 6}, {13, 17}}},
           Case{"011110001111", {{1, 12}}},   // a 30 ms stop inside one syllable
           Case{"1100000011110", {{8, 12}}},  // a 20 ms burst alone is no syllable
           Case{"0000", {}},
       }) {
    std::vector<float> samples;
    for (char f : c.frames) samples.insert(samples.end(), kFrame, f == '1' ? 0.3f : 0.0f);
    const auto heard = syllables(samples.data(), samples.size());
    ASSERT_EQ(heard.size(), c.wanted.size()) << c.frames;
    for (std::size_t k = 0; k < heard.size(); ++k) {
      EXPECT_EQ(heard[k].begin, c.wanted[k].begin) << c.frames;
      EXPECT_EQ(heard[k].end, c.wanted[k].end) << c.frames;
    }
  }
}

TEST(EnvelopeSyllables, AnItemIsEvenOnlyWithItsSyllablesAlikeAndShortClearPauses) {
  EXPECT_EQ(unevenness({{0, 27}, {47, 74}, {94, 121}}, 3), "");
  EXPECT_NE(unevenness({{0, 12}, {30, 40}, {60, 90}}, 3), "");     // 0.12, 0.10 and 0.30 s
  EXPECT_NE(unevenness({{0, 27}, {28, 74}}, 3), "");               // two run together
  EXPECT_NE(unevenness({{0, 27}, {32, 59}, {64, 91}}, 3), "");     // no clear pause
  EXPECT_NE(unevenness({{0, 27}, {90, 117}, {137, 164}}, 3), "");  // a long halt
}

struct VoiceRhythm : ::testing::TestWithParam<AssetTree> {
  VoiceRhythm() {
    ready =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_F32SYS, 1, 1024) == 0;
  }
  ~VoiceRhythm() override {
    if (ready) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool ready = false;
};

TEST_P(VoiceRhythm, NearlyEveryWholeItemGivesItsSyllablesEvenly) {
  ASSERT_TRUE(ready) << Mix_GetError();
  int items = 0, even = 0;
  std::ostringstream uneven;
  for (const auto& entry : fs::directory_iterator(fs::path(GetParam().folder) / "sound/juz1")) {
    // A whole item's voice is named after its syllables: "ba-ta-ba".
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() != ".mp3" || name.find('-') == std::string::npos) continue;
    Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str());
    ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
    const auto heard =
        syllables(reinterpret_cast<const float*>(chunk->abuf), chunk->alen / sizeof(float));
    Mix_FreeChunk(chunk);
    const std::string why = unevenness(heard, std::count(name.begin(), name.end(), '-') + 1u);
    ++items;
    if (why.empty())
      ++even;
    else
      uneven << name << ": " << why << "\n";
  }
  ASSERT_GT(items, 200);
  const double share = double(even) / items;
  RecordProperty("even_share", std::to_string(share));
  EXPECT_GE(share, kEvenShare) << even << " of " << items << " items even:\n" << uneven.str();
}

// A wrong answer's feedback gives the try-again voice and then the right answer's whole reading
// fixed room: each must end within its room, or the next would start over it.
TEST_P(VoiceRhythm, TheTryAgainVoiceAndEveryItemsReadingEndWithinTheirRoom) {
  ASSERT_TRUE(ready) << Mix_GetError();
  const auto seconds = [](const fs::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return -1.0;
    const double length = double(chunk->alen) / sizeof(float) / kRate;
    Mix_FreeChunk(chunk);
    return length;
  };
  const fs::path sounds = fs::path(GetParam().folder) / "sound";
  const double tryAgain = seconds(sounds / "salah.mp3");
  EXPECT_GT(tryAgain, 0);
  EXPECT_LE(tryAgain, GameScreen::kTryAgainLength);
  int readings = 0;
  for (const auto& entry : fs::directory_iterator(sounds / "juz1")) {
    if (entry.path().extension() != ".mp3") continue;
    const double length = seconds(entry.path());
    EXPECT_GT(length, 0) << entry.path().stem();
    EXPECT_LE(length, GameScreen::kRightReadingRoom) << entry.path().stem();
    ++readings;
  }
  EXPECT_GT(readings, 200);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EachTree, VoiceRhythm, ::testing::ValuesIn(kAssetTrees), assetTreeName);
