// From the second volume on, the voices of each built tree count their rhythm in beats, as a
// teacher reads: a short syllable is one beat, a long vowel (fathah then alif, kasrah then ya
// with sukun) two. Every whole item reads its three syllables apart, each beat as long as the
// item's others within 1.5 times, and a long vowel's syllable alone lasts 1.6 to 2.4 times the
// same letter's short one. Each voice is decoded as the app decodes it (SDL_mixer, mono floats)
// and read from its level envelope (voice_envelope.h).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/plist.h"
#include "learning/catalogue.h"
#include "learning/joined_row.h"
#include "tests/assets/asset_trees.h"
#include "tests/assets/voice_envelope.h"

namespace {

namespace fs = std::filesystem;
using voice_envelope::Stretch;

constexpr double kLongestBeatToShortest = 1.5;
constexpr double kShortestPause = 0.1, kLongestPause = 0.4;
constexpr double kLeastLongToShort = 1.6, kMostLongToShort = 2.4;
const std::string kFathah = "\u064e", kKasrah = "\u0650", kAlif = "\u0627",
                  kYaSukun = "\u064a\u0652";

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int beatsOf(const std::string& syllable) {
  return endsWith(syllable, kAlif) || endsWith(syllable, kYaSukun) ? 2 : 1;
}

// The same letter's short syllable: the long one without its alif or its ya with sukun.
std::string shortOf(const std::string& syllable) {
  return syllable.substr(
      0, syllable.size() - (endsWith(syllable, kAlif) ? kAlif.size() : kYaSukun.size()));
}

// What a volume (0-based) reads: every whole item's part with its syllables' texts, and the
// part of every syllable text.
struct VolumeReadings {
  std::map<std::string, std::vector<std::string>> items;
  std::map<std::string, std::string> partOfSyllable;
};

VolumeReadings readingsOf(std::size_t volume) {
  VolumeReadings readings;
  const auto root = engine::readPlistFile(std::string(HIJAIYAH_SOURCE_DIR) + "/assets/data.plist");
  for (const auto& page : catalogue::volumePages(root, volume)) {
    for (const auto& item : catalogue::variantItems(catalogue::pageVariants(page).at(0))) {
      const auto read = catalogue::readGameItem(item);
      const auto parts = catalogue::voiceParts(read.sound);
      auto& texts = readings.items[parts.at(3)];
      texts.clear();
      for (std::size_t s = 0; s < 3; ++s) {
        texts.push_back(joined_row::wholeWord({&read.syllables[s], 1}));
        readings.partOfSyllable[texts.back()] = parts[s];
      }
    }
  }
  return readings;
}

// The item's beats in ms, one per syllable: its sounding length over its beats.
std::vector<double> beatLengths(const std::vector<Stretch>& heard,
                                const std::vector<std::string>& texts) {
  std::vector<double> beats;
  for (std::size_t k = 0; k < heard.size(); ++k)
    beats.push_back(10.0 * heard[k].frames() / beatsOf(texts[k]));
  return beats;
}

double spread(const std::vector<double>& beats) {
  const auto [shortest, longest] = std::minmax_element(beats.begin(), beats.end());
  return *longest / *shortest;
}

// Why the item whose syllables `texts` sound as `heard` is not in even beats; empty when it is.
std::string unevenBeats(const std::vector<Stretch>& heard, const std::vector<std::string>& texts) {
  std::ostringstream why;
  if (heard.size() != texts.size()) {
    why << heard.size() << " syllables heard";
    return why.str();
  }
  const auto beats = beatLengths(heard, texts);
  if (spread(beats) > kLongestBeatToShortest)
    why << "beats of " << *std::min_element(beats.begin(), beats.end()) << " to "
        << *std::max_element(beats.begin(), beats.end()) << " ms";
  for (std::size_t k = 1; k < heard.size(); ++k) {
    const double pause = (heard[k].begin - heard[k - 1].end) / 100.0;
    if (pause < kShortestPause || pause > kLongestPause) why << " a pause of " << pause << " s";
  }
  return why.str();
}

TEST(VoiceBeats, AnItemIsEvenInBeatsOnlyWithEachBeatAlikeAndShortClearPauses) {
  const std::string ba = "\u0628" + kFathah, baa = ba + kAlif;
  const std::string bii = "\u0628" + kKasrah + kYaSukun;
  struct Case {
    std::vector<Stretch> heard;
    std::vector<std::string> texts;
    bool even;
  };
  for (const Case& c : {
           Case{{{0, 27}, {47, 101}, {121, 148}}, {ba, baa, ba}, true},
           Case{{{0, 54}, {74, 128}, {148, 175}}, {baa, bii, ba}, true},
           Case{{{0, 27}, {47, 74}, {94, 121}}, {ba, baa, ba}, false},    // the long one short
           Case{{{0, 54}, {74, 128}, {148, 202}}, {ba, baa, ba}, false},  // a short one long
           Case{{{0, 27}, {28, 101}}, {ba, baa, ba}, false},              // two run together
           Case{{{0, 27}, {90, 144}, {164, 191}}, {ba, baa, ba}, false},  // a long halt
       })
    EXPECT_EQ(unevenBeats(c.heard, c.texts).empty(), c.even) << unevenBeats(c.heard, c.texts);
}

struct VoiceBeatsOfVolume : ::testing::TestWithParam<std::tuple<AssetTree, std::size_t>> {
  static void SetUpTestSuite() {
    ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
             Mix_OpenAudio(voice_envelope::kRate, AUDIO_F32SYS, 1, 1024) == 0;
  }
  static void TearDownTestSuite() {
    if (ready_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static std::size_t volume() { return std::get<1>(GetParam()); }

  // The sounding stretches of the volume's voice `part`; empty when it cannot be decoded.
  static std::vector<Stretch> heard(const std::string& part) {
    const fs::path file = fs::path(std::get<0>(GetParam()).folder) / "sound" /
                          ("juz" + std::to_string(volume() + 1)) / (part + ".mp3");
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return {};
    auto stretches = voice_envelope::syllables(reinterpret_cast<const float*>(chunk->abuf),
                                               chunk->alen / sizeof(float));
    Mix_FreeChunk(chunk);
    return stretches;
  }

  static bool ready_;
};
bool VoiceBeatsOfVolume::ready_ = false;

TEST_P(VoiceBeatsOfVolume, EveryWholeItemGivesItsSyllablesInEvenBeats) {
  ASSERT_TRUE(ready_) << Mix_GetError();
  const auto readings = readingsOf(volume());
  ASSERT_GT(readings.items.size(), 150u);
  std::ostringstream uneven;
  double widest = 1;
  for (const auto& [part, texts] : readings.items) {
    const auto stretches = heard(part);
    const std::string why = unevenBeats(stretches, texts);
    if (!why.empty())
      uneven << part << ": " << why << "\n";
    else
      widest = std::max(widest, spread(beatLengths(stretches, texts)));
  }
  EXPECT_EQ(uneven.str(), "");
  RecordProperty("longest_beat_to_shortest", std::to_string(widest));
}

TEST_P(VoiceBeatsOfVolume, ALongVowelLastsAboutTwiceTheSameLettersShortOne) {
  ASSERT_TRUE(ready_) << Mix_GetError();
  const auto readings = readingsOf(volume());
  int longs = 0;
  double least = 10, most = 0;
  for (const auto& [text, part] : readings.partOfSyllable) {
    if (beatsOf(text) != 2) continue;
    const auto shortPart = readings.partOfSyllable.find(shortOf(text));
    ASSERT_NE(shortPart, readings.partOfSyllable.end()) << part << ": no short one beside it";
    const auto longHeard = heard(part);
    const auto shortHeard = heard(shortPart->second);
    ASSERT_EQ(longHeard.size(), 1u) << part;
    ASSERT_EQ(shortHeard.size(), 1u) << shortPart->second;
    const double ratio = double(longHeard[0].frames()) / shortHeard[0].frames();
    EXPECT_TRUE(ratio >= kLeastLongToShort && ratio <= kMostLongToShort)
        << part << " lasts " << ratio << " times " << shortPart->second;
    least = std::min(least, ratio);
    most = std::max(most, ratio);
    ++longs;
  }
  EXPECT_GT(longs, 20);
  RecordProperty("long_to_short", std::to_string(least) + " to " + std::to_string(most));
}

INSTANTIATE_TEST_SUITE_P(LaterVolumes, VoiceBeatsOfVolume,
                         ::testing::Combine(::testing::ValuesIn(kAssetTrees),
                                            ::testing::Values(1u, 2u)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "Volume" +
                                  std::to_string(std::get<1>(info.param) + 1);
                         });

}  // namespace
