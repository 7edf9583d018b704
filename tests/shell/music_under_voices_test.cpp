// The music under the voices of the main menu, the chapter selection and the game selection,
// on the virtual clock: lowered while any voice speaks, back when the last one ends or the
// screen leaves. The voices are fixture sounds of known lengths.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "shell/navigation.h"
#include "shell/stored_keys.h"
#include "tests/support/app_harness.h"

namespace {

using namespace testing_support;

constexpr double kFrameOfSound = FixtureAssets::kSoundFrame;

struct Voice {
  const char* file;
  int frames;
  double seconds() const { return frames * kFrameOfSound; }
};

// A music line that must come no earlier than `at` and within the frame after it.
struct Music {
  double at;
  std::string what;
};

using SceneMaker = engine::ScenePtr (*)(engine::Director&);

struct Case {
  const char* name;
  SceneMaker screen;
  std::vector<Voice> voices;
  const char* touchAt05 = nullptr;  // a way out taken at 0.5 s
  double until = 0;
  std::vector<Music> music;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

engine::ScenePtr chapters(engine::Director& d) {
  return chapterSelectionScene(d, 0);
}

const Voice kTitle{"sound/judul.mp3", 45};
const Voice kSubtitles[] = {
    {"sound/subjudul.mp3", 60}, {"sound/subjudul2.mp3", 60}, {"sound/subjudul3.mp3", 60}};
const Voice kVolumeVoice{"sound/iqrojuz1.mp3", 80};
const Voice kChooseAPage{"sound/judul_pilih_belajar.mp3", 40};
const Voice kChooseAGame{"sound/judul_pilih_bermain.mp3", 50};

const std::string kLowered = "volume 0.25";
const std::string kBack = "volume 1.0";
const std::string kTheme = "play sound/theme.mp3 loop=1";

const Case kCases[] = {
    {"MainMenuTitleThenSubtitle",
     &mainMenuScene,
     {kTitle, kSubtitles[0], kSubtitles[1], kSubtitles[2]},
     nullptr,
     4.0,
     {{0, kLowered},
      {kTitle.seconds(), kBack},
      {1.7, kLowered},
      {1.7, kTheme},
      {1.7 + kSubtitles[0].seconds(), kBack}}},
    // The page voice starts at 1.5 s while the volume's voice still speaks: the music stays
    // down until the later one ends.
    {"ChapterSelectionVoicesThatOverlap",
     &chapters,
     {kVolumeVoice, kChooseAPage},
     nullptr,
     4.0,
     {{0, kLowered}, {1.5 + kChooseAPage.seconds(), kBack}}},
    {"GameSelection",
     &gameSelectionScene,
     {kChooseAGame},
     nullptr,
     3.0,
     {{0, kTheme}, {0, kLowered}, {kChooseAGame.seconds(), kBack}}},
    {"MainMenuLeftWhileTheTitleSpeaks",
     &mainMenuScene,
     {kTitle},
     "menu/b_study1.png",
     0.8,
     {{0, kLowered}, {0.5, kBack}}},
};

class MusicUnderVoices : public testing::TestWithParam<Case> {};

TEST_P(MusicUnderVoices, IsLoweredWhileAVoiceSpeaksAndComesBackAfter) {
  const Case& c = GetParam();
  AppHarness h;
  ASSERT_TRUE(h.store.setBool(keys::kMusicOn, true));
  for (const auto& voice : c.voices) h.files.sound(voice.file, voice.frames);
  h.start(c.screen(h.director()));
  if (c.touchAt05) {
    h.waitUntil(0.5);
    h.tap(c.touchAt05);
  }
  h.waitUntil(c.until);
  const auto lines = h.lines("music");
  ASSERT_EQ(lines.size(), c.music.size()) << testing::PrintToString(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto space = lines[i].find(' ');
    const double at = std::stod(lines[i].substr(0, space));
    EXPECT_EQ(lines[i].substr(space + 1), c.music[i].what) << lines[i];
    // The music comes back on the first frame after the voice has ended.
    EXPECT_GE(at, c.music[i].at - 0.0005) << lines[i];
    EXPECT_LE(at, c.music[i].at + kFrame + 0.0005) << lines[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MusicUnderVoices, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
