// How the four games end, as a table: moments around the end of each game (just before it, the
// frame it ends on, while the result panel drops, after the stars, while the game is left) and
// the touches a child makes at them (a right answer, a wrong one, the sound button, the back
// control, the Back key). Each case is played twice on the virtual clock with the same seed,
// with the touch and without it: a touch the game must not take leaves the event log exactly as
// it was. In every run the panel's score, its `result` line, its stars and their sounds agree,
// no question is read once the game has ended, nothing cuts the star sounds, the sound button
// and the back control are off and no feedback picture shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../learning/lesson_harness.h"
#include "engine/label.h"
#include "play/play1.h"
#include "play/play2.h"
#include "play/play3.h"
#include "play/play4.h"
#include "tests/support/registered_game.h"

namespace {

using lesson_testing::LessonHarness;
using testing_support::kFrame;
using testing_support::stamp;

// A game that starts with `points` already on its score, so that a wrong answer shows.
template <class Game>
class Scored : public Game {
 public:
  Scored(engine::Director& director, const GameRow& row, GameCatalogue catalogue, int points)
      : Game(director, row, std::move(catalogue)) {
    this->score = points;
  }
};

struct GameCase;

// One play of a game from its build, on a catalogue of five pages of eight items.
struct Play : LessonHarness {
  explicit Play(const GameCase& game);

  // How many lines the log held when the Back key left the game on its way to the moment.
  std::size_t linesWhenLeft = 0;

  // "score=N stars=K" of the panel's `result` line, or "" while there is none.
  std::string result() const {
    for (const auto& line : logLines())
      if (const auto at = line.find(" result "); at != std::string::npos)
        return line.substr(at + 8);
    return "";
  }
  // Whether the playfield is dimmed for the result panel; false once the game is gone.
  bool ended() {
    auto* panel = findShowing("win/box.png");
    return panel && panel->parent()->isVisible();
  }
  // Runs frames for `seconds`, or until the panel starts to come in when `untilTheEnd`; notes
  // when it did. False when it did not come within the time.
  bool play(double seconds, bool untilTheEnd = false) {
    for (double waited = 0; waited < seconds - kFrame / 2; waited += kFrame) {
      if (endedAt < 0 && ended()) endedAt = now();
      if (untilTheEnd && endedAt >= 0) return true;
      wait(kFrame);
    }
    if (endedAt < 0 && ended()) endedAt = now();
    return !untilTheEnd || endedAt >= 0;
  }
  double endedAt = -1;

  // What the last draw logged: the items offered ("n-<slot>: <item>") and the one read
  // ("soal: <item> ..."); a new question among the same items logs "soal: angka_<slot>".
  struct Draw {
    std::map<int, int> items;  // by slot
    int item = -1, slot = -1;
  };
  Draw draw() const {
    Draw d;
    for (const auto& line : logLines()) {
      const std::string said = line.substr(line.find(' ') + 1);
      if (said.starts_with("juz: ")) d.items.clear();
      if (said.starts_with("n-"))
        d.items[std::stoi(said.substr(2))] = std::stoi(said.substr(said.find(": ") + 2));
      if (said.starts_with("soal: angka_")) {
        d.slot = std::stoi(said.substr(12));
        d.item = d.items.at(d.slot);
      } else if (said.starts_with("soal: ")) {
        d.item = std::stoi(said.substr(6));
        for (const auto& [slot, item] : d.items)
          if (item == d.item) d.slot = slot;
      }
    }
    return d;
  }
  // The names of the answers the last draw offered: "jawab_<item>" or "angka_<slot>", the
  // one read first.
  std::vector<std::string> answerNames(bool bySlot) const {
    const Draw d = draw();
    auto name = [&](int slot) {
      return bySlot ? "angka_" + std::to_string(slot) : "jawab_" + std::to_string(d.items.at(slot));
    };
    std::vector<std::string> names{name(d.slot)};
    for (const auto& entry : d.items)
      if (entry.first != d.slot) names.push_back(name(entry.first));
    return names;
  }
  // Touches the first wrong answer a finger can reach; false when none can be.
  bool touchWrong(bool bySlot) {
    const auto names = answerNames(bySlot);
    for (std::size_t i = 1; i < names.size(); ++i)
      if (runner.tapNode(names[i])) return true;
    return false;
  }
  bool touchable(bool right, bool bySlot) {
    const auto names = answerNames(bySlot);
    if (right) return runner.touchableCount(names[0]) > 0;
    for (std::size_t i = 1; i < names.size(); ++i)
      if (runner.touchableCount(names[i]) > 0) return true;
    return false;
  }
  // Runs frames until a right and a wrong bubble can both be touched.
  void waitForBothBubbles() {
    for (int frame = 0; frame < 60 * 30 && !(touchable(true, true) && touchable(false, true));
         ++frame)
      wait(kFrame);
  }
  void popWrongBubble() {
    for (int frame = 0; frame < 60 * 30 && !touchWrong(true); ++frame) wait(kFrame);
  }
  void popAnyBubble() {
    for (int frame = 0; frame < 60 * 30; ++frame, wait(kFrame))
      if (runner.tapNode(answerNames(true).front()) || touchWrong(true)) return;
  }

  engine::Node& panel() { return testing_support::showing(scene(), "win/box.png"); }
  std::string panelScore() {
    for (auto* label : testing_support::childrenOfType<engine::Label>(panel()))
      return label->string();
    return "";
  }
  int goldStarsShown() {
    int shown = 0;
    for (auto* star : allShowing("win/star2.png")) shown += star->displayedOpacity() == 255;
    return shown;
  }
  // The feedback pictures the games show in the middle of the screen, where they can be seen.
  int feedbackShown() {
    int shown = 0;
    for (const auto& child : screen().children()) {
      const std::string picture = child->currentPicture();
      const bool feedback = picture.starts_with("bermain/benar") ||
                            picture == "bermain/salah.png" || picture == "bermain/j_true.png" ||
                            picture == "bermain/j_false.png";
      shown += feedback && child->isVisible() && child->scale() > 0.01f;
    }
    return shown;
  }
  int count(const std::string& part, double from) const {
    int n = 0;
    for (const auto& line : log(from)) n += line.find(part) != std::string::npos;
    return n;
  }
  // The lines with `part` logged after the panel's `result` line: what the game did once it
  // had ended. A voice begun in the frame of the ending touch, before it, is not among them.
  int countAfterTheResult(const std::string& part) const {
    int n = 0;
    bool ended = false;
    for (const auto& line : log(0)) {
      n += ended && line.find(part) != std::string::npos;
      ended = ended || line.find(" log \"result ") != std::string::npos;
    }
    return n;
  }
};

struct GameCase {
  const char* name;
  std::function<engine::ScenePtr(engine::Director&)> open;
  bool answersBySlot;  // angka_<slot> rather than jawab_<item>
  // The bubbles a right answer takes: the bubble grid's three, one in the other games.
  int rightTouches;
  // Plays from the build to just before the end.
  std::function<void(Play&)> toJustBeforeTheEnd;
  // From just before the end, what makes the game end; nothing for the games that end by time
  // or after their last feedback.
  std::function<void(Play&)> lastMove;
  // Gives a wrong answer and waits until its feedback has 0.2 s to go, so that the game's next
  // step would come while the game is left.
  std::function<void(Play&)> toMidFeedback;
  // Whether answers are taken just before the end; the balloons are still in the last feedback.
  bool answersJustBefore;
  // The `result` line with a right answer, a wrong one and none just before the end ("" when
  // the game then does not end).
  const char* afterRight;
  const char* afterWrong;
  const char* untouched;
  // The scores the panel shows from which one, two and three stars are earned.
  int starsFrom[3];
};

// A right answer: the answer read, touched as many times as the game needs, each touch on the
// next node that shows it.
void touchRight(Play& r, const GameCase& game) {
  // A popped bubble fades out and takes no more touches, so the next right one is always the
  // first that can still be touched.
  const std::string name = r.answerNames(game.answersBySlot).front();
  for (int n = 1; n <= game.rightTouches; ++n) r.runner.tapNode(name);
}

template <class Game>
std::function<engine::ScenePtr(engine::Director&)> startingWith(int number, int points) {
  return [number, points](engine::Director& director) {
    const GameRow& row = testing_support::registeredGame(number);
    auto catalogue = openGameCatalogue(director, row);
    return Screen::sceneWith<Scored<Game>>(director, row, std::move(*catalogue), points);
  };
}

Play::Play(const GameCase& game) : LessonHarness(std::vector<int>(5, 8)) {
  random.seed(17);
  start(game.open(director()));
}

// The balloon game's twenty questions, each balloon read touched halfway up; returns when the
// last answer's feedback has 0.3 s to go.
void playTwentyBalloons(Play& r) {
  for (int question = 0; question < Play2::kQuestions; ++question) {
    r.waitUntil(5.0 + 7.5 * question + 2.5);
    r.runner.tapNode(r.answerNames(false).front());
  }
  r.wait(1.5 - 0.3);
}

const GameCase kGames[] = {
    {"Play1",
     startingWith<Play1>(1, 80),
     false,
     1,
     [](Play& r) { r.waitUntil(88.7); },
     nullptr,
     [](Play& r) {
       r.waitUntil(6.0);
       r.touchWrong(false);
       r.wait(1.3 + GameScreen::kRightReadingRoom);
     },
     true,
     "score=90 stars=2",
     "score=78 stars=1",
     "score=80 stars=2",
     {10, 80, 150}},
    {"Play2",
     startingWith<Play2>(2, 0),
     false,
     1,
     playTwentyBalloons,
     nullptr,
     [](Play& r) {
       r.waitUntil(7.5);
       r.touchWrong(false);
       r.wait(1.3 + GameScreen::kRightReadingRoom);
     },
     false,
     "",
     "",
     "score=200 stars=3",
     {10, 80, 150}},
    {"Play3",
     startingWith<Play3>(3, 0),
     true,
     1,
     [](Play& r) {
       for (int pop = 0; pop < 19; ++pop) r.popWrongBubble();
       r.waitForBothBubbles();
     },
     [](Play& r) { r.touchWrong(true); },
     [](Play& r) {
       r.waitUntil(6.0);
       r.popWrongBubble();
       r.wait(0.5);
     },
     true,
     "score=10 stars=1",
     "score=0 stars=0",
     "",
     {10, 80, 150}},
    {"Play4",
     startingWith<Play4>(4, 50),
     true,
     3,
     [](Play& r) { r.waitUntil(118.2); },
     nullptr,
     [](Play& r) {
       r.waitUntil(6.0);
       r.touchWrong(true);
       r.wait(1.3 + GameScreen::kRightReadingRoom);
     },
     true,
     "score=60 stars=2",
     "score=48 stars=1",
     "score=50 stars=2",
     {10, 50, 100}},
};

enum class Moment {
  JustBeforeTheEnd,
  TheEndFrame,
  WhileThePanelDrops,
  AfterTheStars,
  WhileLeaving
};
enum class Touch { RightAnswer, WrongAnswer, SoundButton, BackControl, BackKey };

constexpr const char* kMomentNames[] = {"JustBeforeTheEnd", "TheEndFrame", "WhileThePanelDrops",
                                        "AfterTheStars", "WhileLeaving"};
constexpr const char* kTouchNames[] = {"right answer", "wrong answer", "sound button",
                                       "back control", "Back key"};

// Plays the game to the moment; false when the game did not get there.
bool playTo(Play& r, const GameCase& game, Moment moment) {
  if (moment == Moment::WhileLeaving) {
    game.toMidFeedback(r);
    r.linesWhenLeft = r.log().size();
    r.key(engine::kKeyBack);
    r.wait(0.1);
    return true;
  }
  game.toJustBeforeTheEnd(r);
  if (moment == Moment::JustBeforeTheEnd) return true;
  if (game.lastMove) game.lastMove(r);
  if (!r.play(2.0, true)) return false;
  if (moment == Moment::WhileThePanelDrops) r.wait(0.5);
  if (moment == Moment::AfterTheStars) r.wait(1.0 + 3.5);
  return true;
}

void touch(Play& r, const GameCase& game, Touch t) {
  switch (t) {
    case Touch::RightAnswer:
      touchRight(r, game);
      break;
    case Touch::WrongAnswer:
      r.touchWrong(game.answersBySlot);
      break;
    case Touch::SoundButton:
      r.runner.tapNode("bermain/b_sound.png");
      break;
    case Touch::BackControl:
      r.runner.tapNode("stage/b_back.png");
      break;
    case Touch::BackKey:
      r.key(engine::kKeyBack);
      break;
  }
}

// Long enough for the last feedback, the panel's second, the stars and the advert.
constexpr double kAfterTouch = 8.0;

// What holds in every run once the panel has come in.
void expectACleanEnd(Play& r, const GameCase& game) {
  if (r.endedAt < 0) return;
  const double end = r.endedAt;
  const int stars = r.goldStarsShown();
  const std::string shown = r.panelScore();
  EXPECT_EQ(stars, std::count_if(std::begin(game.starsFrom), std::end(game.starsFrom),
                                 [&](int from) { return std::stoi(shown) >= from; }))
      << "the stars go by the score shown, " << shown;
  EXPECT_EQ(r.count(stamp(end) + " log \"result ", 0), 1) << "the panel logs what it shows";
  EXPECT_EQ(r.result(), "score=" + shown + " stars=" + std::to_string(stars));
  EXPECT_EQ(r.count("effect sound/star.mp3", end + 1.0 + kFrame), stars);
  EXPECT_EQ(r.countAfterTheResult("effect sound/juz1/"), 0) << "a question read after the end";
  EXPECT_EQ(r.count("effects stop-all", end + 1.0 + kFrame), 0) << "the star sounds cut";
  EXPECT_EQ(r.feedbackShown(), 0);
  EXPECT_EQ(r.runner.touchableCount("bermain/b_sound.png"), 0);
  EXPECT_EQ(r.runner.touchableCount("stage/b_back.png"), 0);
}

// "12.345 effect sound/x.mp3 ..." is of the kind "effect".
std::string kindOf(const std::string& line) {
  const auto from = line.find(' ') + 1;
  return line.substr(from, line.find(' ', from) - from);
}

// What holds in every run left when the log held `linesBefore` lines: the click, and nothing
// more of the game after it.
void expectLeftOnce(Play& r, std::size_t linesBefore) {
  const auto all = r.log();
  const std::vector<std::string> after(all.begin() + static_cast<long>(linesBefore), all.end());
  ASSERT_FALSE(after.empty());
  const double left = std::stod(after.front());
  std::vector<std::string> scenes, sounds;
  for (const auto& line : after) {
    const std::string kind = kindOf(line);
    EXPECT_EQ(line.find("log \"result "), std::string::npos) << "a game being left shows no panel";
    if (kind == "scene") scenes.push_back(line);
    // The game selection speaks from the moment it is built.
    if ((kind == "effect" || kind == "effects") && std::stod(line) < left + 0.35 - 0.001)
      sounds.push_back(line);
  }
  EXPECT_EQ(scenes, std::vector<std::string>{stamp(left + 0.35) + " scene StagePlay"});
  ASSERT_EQ(sounds.size(), 2u) << testing::PrintToString(sounds);
  EXPECT_EQ(sounds[0], stamp(left) + " effects stop-all");
  EXPECT_TRUE(sounds[1].starts_with(stamp(left) + " effect sound/")) << sounds[1];
}

std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "(nothing)", y = i < b.size() ? b[i] : "(nothing)";
    if (x != y) return "with the touch: " + x + "\nwithout it:    " + y;
  }
  return "";
}

struct GameEnd : testing::TestWithParam<std::tuple<std::size_t, Moment>> {};

TEST_P(GameEnd, WhatEachTouchDoes) {
  const GameCase& game = kGames[std::get<0>(GetParam())];
  const Moment moment = std::get<1>(GetParam());

  Play without(game);
  ASSERT_TRUE(playTo(without, game, moment));
  const double at = without.now();
  without.play(kAfterTouch);
  if (moment == Moment::WhileLeaving) {
    expectLeftOnce(without, without.linesWhenLeft);
  } else {
    expectACleanEnd(without, game);
  }
  if (moment == Moment::JustBeforeTheEnd) {
    EXPECT_EQ(without.result(), game.untouched);
  }

  for (const Touch t : {Touch::RightAnswer, Touch::WrongAnswer, Touch::SoundButton,
                        Touch::BackControl, Touch::BackKey}) {
    SCOPED_TRACE(kTouchNames[static_cast<int>(t)]);
    Play r(game);
    ASSERT_TRUE(playTo(r, game, moment));
    ASSERT_EQ(r.now(), at);
    const std::size_t before = r.log().size();
    touch(r, game, t);
    r.play(kAfterTouch);

    const bool inPlay = moment == Moment::JustBeforeTheEnd;
    const bool answer = t == Touch::RightAnswer || t == Touch::WrongAnswer;
    const bool leaves =
        t == Touch::BackKey ? moment != Moment::WhileLeaving : t == Touch::BackControl && inPlay;
    const bool taken = leaves || (inPlay && (answer ? game.answersJustBefore : true));
    if (!taken) {
      EXPECT_EQ(firstDifference(r.log(), without.log()), "") << "a touch the game must not take";
      continue;
    }
    if (leaves) {
      expectLeftOnce(r, before);
      continue;
    }
    expectACleanEnd(r, game);
    const std::string heard = t == Touch::RightAnswer   ? " sound/star.mp3"
                              : t == Touch::WrongAnswer ? " sound/salah.mp3"
                                                        : " sound/juz1/";
    EXPECT_GE(r.count(stamp(at) + " effect" + heard, at), 1) << "the touch is taken";
    EXPECT_EQ(r.result(), t == Touch::RightAnswer   ? game.afterRight
                          : t == Touch::WrongAnswer ? game.afterWrong
                                                    : game.untouched);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FourGames, GameEnd,
    testing::Combine(testing::Range<std::size_t>(0, std::size(kGames)),
                     testing::Values(Moment::JustBeforeTheEnd, Moment::TheEndFrame,
                                     Moment::WhileThePanelDrops, Moment::AfterTheStars,
                                     Moment::WhileLeaving)),
    [](const auto& info) {
      return std::string(kGames[std::get<0>(info.param)].name) +
             kMomentNames[static_cast<int>(std::get<1>(info.param))];
    });

// A question drawn shortly before the end whose voice would come after it: the quick-answer
// quiz's and the bubble grid's next question after a late wrong answer, the floating bubbles'
// last new question when its five pops come before its voice. None is read over the panel.
TEST(GameEnd, AQuestionDrawnLateIsNeverReadOverThePanel) {
  const struct {
    std::size_t game;
    // Plays to the late question; gives when its voice would come.
    std::function<double(Play&)> late;
  } cases[] = {
      // The next question 3.1 s after the answer (the right reading's room included), its
      // voice 2.5 s later; the countdown stands still while the right answer is read.
      {0,
       [](Play& r) {
         r.waitUntil(87.2);
         r.touchWrong(false);
         return 87.2 + 1.5 + GameScreen::kRightReadingRoom + 2.5;
       }},
      // The new deal 3.1 s after the tap, its question 1.5 s later.
      {3,
       [](Play& r) {
         r.waitUntil(117.0);
         r.touchWrong(true);
         return 117.0 + 1.5 + GameScreen::kRightReadingRoom + 1.5;
       }},
      // The last new question, its voice 2.3 s after its instruction; bubbles are let rise
      // before the fifteenth pop, so that five can be popped before the voice.
      {2,
       [](Play& r) {
         for (int pop = 0; pop < 14; ++pop) r.popWrongBubble();
         r.wait(3.5);
         r.popWrongBubble();
         while (r.count("log \"soal: angka_", 0) < 3) r.wait(kFrame);
         const double asked = r.now();
         for (int pop = 0; pop < 5; ++pop) r.popAnyBubble();
         return asked + 2.3;
       }},
  };
  for (const auto& c : cases) {
    const GameCase& game = kGames[c.game];
    SCOPED_TRACE(game.name);
    Play r(game);
    const double voiceDue = c.late(r);
    ASSERT_TRUE(r.play(3.0 + GameScreen::kRightReadingRoom, true));
    EXPECT_LT(r.endedAt, voiceDue) << "the game ends before the question would be read";
    r.play(kAfterTouch);
    expectACleanEnd(r, game);
  }
}
}  // namespace
