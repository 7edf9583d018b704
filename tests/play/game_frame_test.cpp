// The frame the four games share, driven through a bare game that has no playfield of its own:
// it builds the frame in the games' order and ends when the test says so.
#include <gtest/gtest.h>

#include "../learning/lesson_harness.h"
#include "play/game_screen.h"
#include "shell/stored_keys.h"
#include "tests/support/game_numbers.h"
#include "tests/support/registered_game.h"

namespace {

using lesson_testing::LessonHarness;
using testing_support::stamp;

// Gives the tests a concrete game without questions or answers: the score and the end are set from
// outside through finish(), so a result depends on the shared frame alone.
class BareGame : public GameScreen {
 public:
  BareGame(engine::Director& director, const GameRow& row, GameCatalogue catalogue)
      : GameScreen(director, row, std::move(catalogue)) {}
  // The score is stored before endGame() runs, so the panel and its stars go by the value passed
  // in. It is the game's own count, which the panel may show multiplied, as with 8 shown as 80 in
  // game 2.
  void finish(int finalScore, bool pullBack = false) {
    score = finalScore;
    endGame(pullBack);
  }

 protected:
  // The back button has to exist before setBackControl() is given it, and its listener captures
  // this, so the button must not outlive the game.
  void build() override {
    reportScreenName();
    back = engine::Button::create(assets(), "stage/b_back.png");
    back->setPosition(60, visibleSize.height - 60);
    back->setClickListener([this](engine::Node&) { backCallBack(); });
    setBackControl(*back);
    addChild(back);
    addResultPanel();
    countPlay();
    switchToGameMusic();
  }

 private:
  engine::ButtonPtr back;
};

// Runs a BareGame on a catalogue of six pages of six items and counts the logged events the tests
// compare.
struct Frame : LessonHarness {
  Frame() : LessonHarness(std::vector<int>(6, 6)) {}

  // Opens the bare game under one of the registered game numbers and runs one frame. The returned
  // reference points into the scene, so it is good only until that scene is replaced.
  BareGame& start(int game) {
    const GameRow& row = testing_support::registeredGame(game);
    auto catalogue = openGameCatalogue(director(), row);
    auto scene = Screen::sceneWith<BareGame>(director(), row, std::move(*catalogue));
    // The pointer is taken before the scene is moved into the harness. The cast is unchecked and
    // relies on the game being the scene's first child.
    auto* screen = static_cast<BareGame*>(scene->children().at(0).get());
    LessonHarness::start(std::move(scene));
    wait(testing_support::kFrame);
    return *screen;
  }

  int starSounds(double from) const {
    int n = 0;
    for (const auto& e : effects(from)) n += e.find("sound/star.mp3") != std::string::npos;
    return n;
  }
  int adverts(double from) const {
    int n = 0;
    for (const auto& line : lines("host", from))
      n += line.find("showAdInterstitial") != std::string::npos;
    return n;
  }
};

TEST(GameFrame, StarsByTheScoreAtTheEdgesOfEachGamesThresholds) {
  for (const auto& game : testing_support::kFourGames) {
    for (int star = 0; star < 3; ++star) {
      // The game's own score that just reaches, and the one that just misses, this star.
      const int reaching = game.starScores[star];
      // For the second star (index 1), the score one below its threshold must still give one star
      // and the threshold itself two. Below the first threshold no star sounds, yet the advert is
      // still expected once.
      for (int score : {reaching - 1, reaching}) {
        SCOPED_TRACE(std::string(game.name) + " score " + std::to_string(score));
        Frame h;
        BareGame& g = h.start(game.number);
        const double end = h.now();
        g.finish(score);
        // The panel takes 1.0 s and the advert follows 4.0 s later, so 7.0 s leaves two seconds in
        // which an extra star or advert would be counted.
        h.wait(1.0 + 6.0);
        const int expected = score == reaching ? star + 1 : star;
        EXPECT_EQ(h.starSounds(end), expected);
        EXPECT_EQ(h.adverts(end), 1);
      }
    }
  }
}

TEST(GameFrame, StarsComeOneSecondApartAndTheAdvertFourSecondsAfterTheyStart) {
  Frame h;
  BareGame& g = h.start(1);
  const double end = h.now();
  g.finish(150);
  h.wait(7.0);
  // The panel comes in for 1.0 s; each star grows for 1.0 s before its sound.
  const double shown = end + 1.0;
  const auto effects = h.effects(end);
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[0], stamp(shown + 1.0) + " sound/star.mp3");
  EXPECT_EQ(effects[1], stamp(shown + 2.0) + " sound/star.mp3");
  EXPECT_EQ(effects[2], stamp(shown + 3.0) + " sound/star.mp3");
  EXPECT_EQ(h.lines("host", end).back(), stamp(shown + 4.0) + " showAdInterstitial");
}

TEST(GameFrame, ThePanelShowsTheScoreAsEachGameCountsIt) {
  const struct {
    int game, score;
    const char* shown;
  } cases[] = {{1, 148, "148"}, {2, 8, "80"}, {3, 8, "80"}, {4, 50, "50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("Play" + std::to_string(c.game));
    Frame h;
    BareGame& g = h.start(c.game);
    // One child means that the game is the whole scene, which start() relies on when it takes
    // child 0.
    EXPECT_EQ(h.scene().children().size(), 1u);
    g.finish(c.score);
    h.wait(1.0);
    // The search covers the whole scene, so the single label found must be the panel's score; the
    // bare game adds no label of its own.
    auto labels = testing_support::allOfType<engine::Label>(h.scene());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->string(), c.shown);
  }
}

TEST(GameFrame, EveryBuildCountsAPlayAndReplayBuildsTheGameAgain) {
  Frame h;
  // Seeded before the start because build() does the counting. Starting from 4 shows that the
  // count is added to: 5 after the first build, 6 after the replay.
  h.store.setInt("bermain1", 4);
  BareGame& g = h.start(1);
  EXPECT_EQ(h.store.getInt("bermain1"), 5);
  g.finish(3);
  h.wait(1.5);
  // Both calls are made without a frame between them, while g still exists. A replay started twice
  // would log a third scene and bring the count to 7.
  g.reloadCallBack();
  g.reloadCallBack();  // a second touch while the panel rises changes nothing
  h.wait(0.35 + 1.0 + 0.5 + 0.1);
  EXPECT_EQ(h.lines("scene", 0).size(), 2u);
  // Dropping six characters removes a time such as "3.517" and its space, which holds only while
  // the clock is below ten seconds.
  EXPECT_EQ(h.lines("scene").back().substr(6), "Play1");
  EXPECT_EQ(h.store.getInt("bermain1"), 6);
}

TEST(GameFrame, WaysBackToTheGameSelection) {
  const struct {
    const char* name;
    std::function<void(Frame&, BareGame&)> leave;
    double after;  // from the touch to the game selection
  } cases[] = {
      {"back control",
       [](Frame& h, BareGame&) { h.tap(testing_support::showing(h.scene(), "stage/b_back.png")); },
       0.35},
      {"Back key on the result panel",
       [](Frame& h, BareGame& g) {
         // A score of 10 earns one star in game 1, whose sound is due 2.0 s after the end, so
         // leaving at 1.0 s happens while that star is still growing.
         g.finish(10);
         h.wait(1.0);
         h.runner.key(engine::kKeyBack);
       },
       0.35},
      {"menu button",
       [](Frame& h, BareGame& g) {
         g.finish(10);
         h.wait(1.0);
         h.tap(testing_support::showing(h.scene(), "bermain/b_menu.png"));
       },
       1.35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Frame h;
    BareGame& g = h.start(1);
    c.leave(h, g);
    // Read after leave() returns, so the second spent waiting for the panel is not part of the
    // measured delay.
    const double touched = h.now();
    // The extra half second lets a repeated scene change show up as a third line.
    h.wait(c.after + 0.5);
    const auto scenes = h.lines("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1], stamp(touched + c.after) + " StagePlay");
  }
}

TEST(GameFrame, GameMusicInsideAndTheThemeAtFullVolumeOnTheWayOut) {
  Frame h;
  h.store.setBool(keys::kMusicOn, true);
  // The theme is already playing when the game opens, so the log can show it being stopped for the
  // game's music.
  h.director().audio().playBackgroundMusic("sound/theme.mp3", true);
  BareGame& g = h.start(3);
  g.backCallBack();
  h.wait(0.5);
  const auto music = h.lines("music");
  std::vector<std::string> fields;
  // The times are cut off, so only the order of the music calls and their values are compared.
  for (const auto& line : music) fields.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(fields, (std::vector<std::string>{"play sound/theme.mp3 loop=1", "stop",
                                              "play sound/gameplay.mp3 loop=1", "volume 0.3",
                                              "stop", "play sound/theme.mp3 loop=1", "volume 1.0",
                                              // The game selection's voice over the theme.
                                              "volume 0.25"}));
}

TEST(GameFrame, WithMusicOffNoMusicStartsOnTheWayInOrOut) {
  Frame h;
  h.store.setBool(keys::kMusicOn, false);
  BareGame& g = h.start(1);
  g.backCallBack();
  h.wait(0.5);
  // The list must be empty: with music off, not even a stop or a volume change is logged on the
  // way in or out.
  EXPECT_EQ(h.lines("music"), std::vector<std::string>{});
}

}  // namespace
