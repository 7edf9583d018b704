// A whole study session driven by a headless script on the shipped catalogue: the main menu,
// study, page 1, twenty seconds of the lesson, automatic mode for thirty, then back twice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/headless/script.h"
#include "engine/plist.h"
#include "learning/catalogue.h"
#include "lesson_harness.h"
#include "shell/navigation.h"
#include "tests/support/recording_log.h"

namespace {

using namespace testing_support;
using namespace lesson_testing;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The voice files of one item of page 1 of the shipped catalogue: its three syllables and the
// whole item.
std::vector<std::string> voicesOfItem(int item) {
  RecordingLog quiet;
  const auto lesson = catalogue::readLesson(
      engine::parsePlist(lesson_testing::shippedCatalogueText(), "data.plist"), 0, 0, quiet);
  std::vector<std::string> files;
  for (const auto& part : catalogue::voiceParts(lesson.itemSounds.at(item)))
    files.push_back(catalogue::voiceFile(part));
  files.resize(4);
  return files;
}

double timeOf(const std::string& event) {
  return std::stod(event.substr(0, event.find(' ')));
}

// The effects of an item's playback started at `start`.
void addPlayback(std::vector<std::string>& effects, double start, int item) {
  const auto voices = voicesOfItem(item);
  const double offsets[] = {1.5, 3.0, 4.5, 5.5};
  for (int k = 0; k < 4; ++k) effects.push_back(stamp(start + offsets[k]) + " " + voices[k]);
}

TEST(LessonSession, MenuStudyVolumeOnePageOneAutomaticModeAndBackThrice) {
  LessonHarness h(lesson_testing::shippedCatalogueText());
  h.files.picture("menu/b_study1.png", 260, 120);
  h.start(mainMenuScene(h.director()));
  const auto script = engine::headless::parseScript(R"(
wait 2
tap menu/b_study1.png
wait 3
tap jilid_1
wait 3
# page 1: the top right box of the grid
tap 1034 562
wait 20
tap belajar/b_otomatis1.png
wait 30
tap stage/b_back.png
wait 2
tap stage/b_back.png
wait 2
tap stage/b_back.png
wait 2
)");
  ASSERT_TRUE(script) << script.reason();
  const auto ran = h.runner.run(script.value());
  ASSERT_TRUE(ran) << ran.reason();

  EXPECT_THAT(h.lines("scene"),
              ElementsAre("0.000 MainMenu", "2.350 PilihJilid", "5.350 StageLearn", "8.000 Learn1",
                          "58.350 StageLearn", "60.350 PilihJilid", "62.350 MainMenu"));
  EXPECT_THAT(
      h.lines("transition"),
      ElementsAre("0.000 none 0.000", "2.350 flip 1.000", "5.350 fade 0.500", "8.000 fade 0.500",
                  "58.350 fade 0.500", "60.350 flip 1.000", "62.350 flip 1.000"));
  EXPECT_THAT(h.lines("host"), Contains("8.000 trackLayar \"[BELAJAR] Bab 1\""));
  EXPECT_THAT(h.lines("host"), Contains("60.350 showAdInterstitial"));
  EXPECT_THAT(h.lines("store"), Contains("5.350 set jilid_terakhir=1"));
  EXPECT_THAT(h.lines("store"), Contains("8.000 set belajar1=1"));
  // The menu's theme stops while the lesson is shown and starts again on the way back.
  EXPECT_THAT(h.musicPlayback(2), ElementsAre("8.000 stop", "58.350 play sound/theme.mp3 loop=1"));

  std::vector<std::string> lesson{"8.000 sound/sfx-click.mp3"};
  addPlayback(lesson, 8.0, 0);
  // Automatic mode from 28 s: the current item again on the next frame, then one item every
  // 8.3 s.
  const double firstStep = 28.0 + 1.0 / 60;
  for (int item = 0; item < 4; ++item) addPlayback(lesson, firstStep + item * 8.3, item);
  // Back at 58 s silences the item being played: its whole item, due at 58.417 s, never comes.
  std::erase_if(lesson, [](const std::string& e) { return timeOf(e) > 58.0; });
  lesson.push_back("58.000 sound/sfx-click.mp3");
  lesson.push_back("58.350 sound/iqrojuz1.mp3");
  std::stable_sort(lesson.begin(), lesson.end(), [](const std::string& a, const std::string& b) {
    return timeOf(a) < timeOf(b);
  });
  std::vector<std::string> heard;
  for (const auto& e : h.effects(8.0))
    if (timeOf(e) < 58.5) heard.push_back(e);
  EXPECT_THAT(heard, ElementsAreArray(lesson));
  EXPECT_THAT(h.lines("effects", 5.0),
              ElementsAre("5.000 stop-all", "8.000 stop-all", "28.000 stop-all", "58.000 stop-all",
                          "60.000 stop-all", "62.000 stop-all"));
}

}  // namespace
