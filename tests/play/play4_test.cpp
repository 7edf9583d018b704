#include "play/play4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "../learning/lesson_harness.h"
#include "shell/navigation.h"
#include "tests/support/registered_game.h"

namespace {

using lesson_testing::LessonHarness;
using testing_support::allShowing;
using testing_support::childrenOfType;
using testing_support::kFrame;
using testing_support::showing;
using testing_support::stamp;

constexpr const char* kBubble = "bermain/pecah-gelembung.png";
constexpr const char* kInstruction = "sound/question_pecahkan_gelembung.mp3";
constexpr const char* kPop = "sound/gelembung_pecah.mp3";
// From a deciding tap until taps and the sound button open again; a wrong tap's feedback lasts
// the right reading's room longer.
constexpr double kShut = 3.7, kShutAfterWrong = kShut + Play4::kRightReadingRoom;

// The game with the points it has before the first tap: odd points cannot be played to.
class ScoredPlay4 : public Play4 {
 public:
  ScoredPlay4(engine::Director& director, const GameRow& row, GameCatalogue catalogue, int points)
      : Play4(director, row, std::move(catalogue)) {
    score = points;
  }
};

// The bubble-grid quiz on a catalogue of five pages of eight items, from its first frame on.
struct Grid : LessonHarness {
  explicit Grid(engine::Size frame = {1280, 768}, int points = 0)
      : LessonHarness(std::vector<int>(5, 8), frame) {
    random.seed(5);
    const GameRow& row = testing_support::registeredGame(4);
    auto catalogue = openGameCatalogue(director(), row);
    start(Screen::sceneWith<ScoredPlay4>(director(), row, std::move(*catalogue), points));
  }

  // What the log says of the last draw: the item of each slot and the slot read.
  struct Draw {
    std::vector<int> items;
    int asked = -1;
  };
  Draw lastDraw() const {
    Draw draw;
    std::map<int, int> slots;
    for (const auto& line : logLines()) {
      const std::string text = line.substr(line.find(' ') + 1);
      if (text.rfind("juz: ", 0) == 0) {
        slots.clear();
      } else if (text.rfind("n-", 0) == 0) {
        slots[std::stoi(text.substr(2))] = std::stoi(text.substr(text.find(": ") + 2));
      } else if (text.rfind("soal: ", 0) == 0) {
        draw.items.clear();
        for (const auto& [slot, item] : slots) draw.items.push_back(item);
        const int correct = std::stoi(text.substr(6));
        draw.asked = static_cast<int>(std::find(draw.items.begin(), draw.items.end(), correct) -
                                      draw.items.begin());
      }
    }
    return draw;
  }
  // The question's voice, as the log names it after the last draw.
  std::string voice() const {
    const auto lines = logLines();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
      if (const auto at = line->find(" url sound: "); at != std::string::npos)
        return lesson_testing::voice(line->substr(at + 12));
    throw std::runtime_error("no question drawn");
  }
  std::string askedName() const { return "angka_" + std::to_string(lastDraw().asked); }

  std::vector<engine::Node*> bubbles() { return testing_support::allShowing(scene(), kBubble); }
  // The first bubble not popped yet that shows the item read, or another one.
  engine::Node& bubble(bool right) {
    const std::string asked = askedName();
    for (auto* b : bubbles())
      if (b->opacity() > 0 && (b->name() == asked) == right) return *b;
    throw std::runtime_error("no such bubble");
  }
  // Taps bubbles as `taps` says: R a right one, W a wrong one, P the bubble popped last.
  void play(const std::string& taps) {
    engine::Node* last = nullptr;
    for (char t : taps) {
      engine::Node& b = t == 'P' ? *last : bubble(t == 'R');
      tap(b);
      last = &b;
    }
  }
  std::string boxText(std::size_t box) {
    return childrenOfType<engine::Label>(
               *testing_support::allShowing(scene(), "bermain/box_top.png").at(box))
        .at(0)
        ->string();
  }
  std::string timeText() { return boxText(0); }
  std::string points() { return boxText(1); }
  bool ended() { return testing_support::showing(scene(), "win/box.png").parent()->isVisible(); }
  int count(const std::string& file, double from) const {
    int n = 0;
    for (const auto& e : effects(from)) n += e.find(file) != std::string::npos;
    return n;
  }
};

// The item a bubble shows, read off its right-hand piece "p<page>i<item>s1", which must be
// the first syllable: Arabic reads from the right.
int itemShown(engine::Node& bubble) {
  auto pieces = childrenOfType<engine::Label>(bubble);
  std::sort(pieces.begin(), pieces.end(),
            [](auto* a, auto* b) { return a->position().x > b->position().x; });
  std::string syllables;
  for (auto* p : pieces) syllables += p->string().substr(p->string().find('s')) + " ";
  EXPECT_EQ(syllables, "s1 s2 s3 ");
  const std::string& first = pieces.at(0)->string();
  return std::stoi(first.substr(first.find('i') + 1));
}

// Every bubble wholly on the screen under the counter boxes, none over another, in three
// columns and five rows, in cell order: left to right, top to bottom.
// Updated: the grid was five columns of three rows at fixed places; its letters are larger now.
TEST(BubbleGridQuiz, EveryDealShowsTheItemReadOnExactlyThreeBubblesInTheGrid) {
  for (const engine::Size frame :
       {engine::Size{1280, 768}, engine::Size{1024, 768}, engine::Size{2400, 1080}}) {
    Grid h(frame);
    const engine::Size visible = h.director().visibleSize();
    const engine::Node& counter =
        *testing_support::allShowing(h.scene(), "bermain/box_top.png").at(0);
    const float countersBottom =
        testing_support::onScreen(counter).y - testing_support::sizeOnScreen(counter).height / 2;
    for (int deal = 0; deal < 6; ++deal) {
      SCOPED_TRACE(testing_support::sizeName(frame) + " deal " + std::to_string(deal));
      h.wait(kShutAfterWrong);
      const auto draw = h.lastDraw();
      const auto bubbles = h.bubbles();
      ASSERT_EQ(bubbles.size(), 15u);
      int right = 0;
      for (std::size_t i = 0; i < bubbles.size(); ++i) {
        const auto at = testing_support::onScreen(*bubbles[i]);
        const auto size = testing_support::sizeOnScreen(*bubbles[i]);
        EXPECT_GE(at.x - size.width / 2, 0) << "cell " << i;
        EXPECT_LE(at.x + size.width / 2, visible.width) << "cell " << i;
        EXPECT_GE(at.y - size.height / 2, 0) << "cell " << i;
        EXPECT_LE(at.y + size.height / 2, countersBottom) << "cell " << i;
        if (i % 3 > 0) {
          const auto left = testing_support::onScreen(*bubbles[i - 1]);
          EXPECT_FLOAT_EQ(left.y, at.y) << "cell " << i << " beside the one before";
          EXPECT_GE(at.x - left.x, size.width) << "cell " << i << " clear of the one before";
        }
        if (i >= 3) {
          const auto above = testing_support::onScreen(*bubbles[i - 3]);
          EXPECT_FLOAT_EQ(above.x, at.x) << "cell " << i << " under the one above";
          EXPECT_GE(above.y - at.y, size.height) << "cell " << i << " clear of the one above";
        }
        EXPECT_FLOAT_EQ(bubbles[i]->scale(), 1.0f);
        const int slot = std::stoi(bubbles[i]->name().substr(6));
        EXPECT_EQ(itemShown(*bubbles[i]), draw.items.at(std::size_t(slot))) << "cell " << i;
        right += slot == draw.asked;
      }
      EXPECT_EQ(right, 3);
      h.play("W");
    }
  }
}

TEST(BubbleGridQuiz, ThreeRightBubblesEarnTenAWrongOneCostsTwoWhileThereAreTwo) {
  const struct {
    int before;
    const char* questions;  // R right, W wrong, P the last bubble again; a space between deals
    const char* after;
  } cases[] = {
      {0, "W", "0"},    {1, "W", "1"},          {2, "W", "0"},    {10, "W", "8"},
      {0, "RRR", "10"}, {2, "RRR", "12"},       {10, "RRW", "8"}, {0, "RW RRR", "10"},
      {0, "RPPR", "0"}, {0, "RRW RRW RW", "0"}, {20, "RR", "20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " then " + c.questions);
    Grid h({1280, 768}, c.before);
    h.wait(2.0);
    std::istringstream questions(c.questions);
    for (std::string taps; questions >> taps;) {
      h.play(taps);
      h.wait(kShutAfterWrong + kFrame);
    }
    EXPECT_EQ(h.points(), c.after);
  }
}

TEST(BubbleGridQuiz, TapsAndTheSoundButtonAreShutWhileTheAnswerIsShown) {
  Grid h;
  h.wait(6.0);
  h.play("RRR");
  const double decided = h.now();
  h.waitUntil(decided + kShut - 0.05);
  h.play("R");
  h.tap(showing(h.scene(), "bermain/b_sound.png"));
  EXPECT_EQ(h.effects(decided + 0.1),
            std::vector<std::string>{stamp(decided + 1.5) + " " + kInstruction});
  h.waitUntil(decided + kShut + kFrame);
  h.play("R");
  EXPECT_EQ(h.count(kPop, decided + 0.1), 1);

  // The question read again shuts taps for a second.
  h.wait(0.5);
  h.tap(showing(h.scene(), "bermain/b_sound.png"));
  const double replayed = h.now();
  ASSERT_FALSE(h.effects(replayed).empty());
  EXPECT_EQ(h.effects(replayed).back(), stamp(replayed) + " " + h.voice());
  h.waitUntil(replayed + 0.95);
  h.play("R");
  EXPECT_EQ(h.count(kPop, replayed), 0);
  h.waitUntil(replayed + 1.0 + kFrame);
  h.play("R");
  EXPECT_EQ(h.count(kPop, replayed), 1);
}

// Updated: after a wrong tap the right answer is read first, 1.4 s after the tap, and the new
// deal comes 1.6 s later than it did.
TEST(BubbleGridQuiz, TheNewDealComesAfterOneAndAHalfSecondsAndItsQuestionAfterTheInstruction) {
  const struct {
    const char* taps;
    double dealAfter, voiceAfter;
    bool rightRead;
  } cases[] = {{"RRR", 1.5, 2.2, false}, {"RW", 1.5 + Play4::kRightReadingRoom, 1.5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taps);
    Grid h;
    h.wait(6.0);
    const std::string reading = h.voice();
    h.play(c.taps);
    const double decided = h.now();
    h.wait(kShutAfterWrong + 0.5);
    auto lines = h.lines("effect", decided + 0.1);
    if (c.rightRead) {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front(), stamp(decided + Play4::kTryAgainLength) + " " + reading +
                                   " loop=0 pitch=1.0 pan=1.0 gain=1.0");
      lines.erase(lines.begin());
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], stamp(decided + c.dealAfter) + " " + kInstruction +
                            " loop=0 pitch=1.0 pan=1.0 gain=1.0");
    EXPECT_EQ(lines[1].substr(0, lines[1].find(' ')), stamp(decided + c.dealAfter + c.voiceAfter));
    EXPECT_NE(lines[1].find(" sound/juz1/"), std::string::npos);
    EXPECT_NE(lines[1].find(" pan=1.0 "), std::string::npos);
    // The first new log line of the deal is its draw.
    ASSERT_FALSE(h.logLines(decided + 0.1).empty());
    EXPECT_EQ(h.logLines(decided + 0.1).front(), stamp(decided + c.dealAfter) + " juz: 0");
  }
}

TEST(BubbleGridQuiz, TheCountdownEndsTheGameAndTheBubblesShrinkAway) {
  Grid h;
  EXPECT_EQ(h.timeText(), "120");
  h.wait(kFrame);
  EXPECT_EQ(h.timeText(), "01:59");
  // A wrong tap whose new deal would come with less than a second left.
  h.waitUntil(117.8);
  h.play("W");
  h.waitUntil(119.0);
  EXPECT_EQ(h.timeText(), "00:01");
  EXPECT_FALSE(h.ended());
  h.wait(kFrame);
  const double end = h.now();
  EXPECT_TRUE(h.ended());
  EXPECT_EQ(h.timeText(), "00:00");
  for (const char* button : {"stage/b_back.png", "bermain/b_sound.png"})
    EXPECT_FALSE(dynamic_cast<engine::Widget&>(showing(h.scene(), button)).isEnabled()) << button;
  h.wait(0.1);
  h.tap(*h.bubbles().at(7));  // a bubble shrinking away changes nothing
  h.wait(1.0);
  for (auto* b : h.bubbles()) EXPECT_EQ(b->scale(), 0.0f);
  EXPECT_EQ(h.count(kPop, end), 0);
  EXPECT_EQ(h.count(kInstruction, end - 2.0), 0) << "no new question with the time up";
  EXPECT_EQ(h.points(), "0");
}

// A key listener under the game: it hears what the game lets through.
class KeyWitness : public engine::Layer {
 public:
  void onKeyReleased(engine::KeyEvent& event) override { heard.push_back(event.keyCode); }
  std::vector<int> heard;
};

TEST(BubbleGridQuiz, TheBackKeyBouncesTheBackButtonAndLeavesButPassesTheKeyOn) {
  for (int key : {engine::kKeyBack, engine::kKeyBackspace}) {
    SCOPED_TRACE(key);
    Grid h;
    auto witness = std::make_shared<KeyWitness>();
    witness->setKeyboardEnabled(true);
    h.scene().addChild(witness, -1);
    h.wait(2.0);
    h.runner.key(key);
    h.wait(0.1);
    const bool leaves = key == engine::kKeyBack;
    EXPECT_FLOAT_EQ(showing(h.scene(), "stage/b_back.png").scale(), leaves ? 0.8f : 1.0f);
    h.wait(0.5);
    EXPECT_EQ(witness->heard, std::vector<int>{key});
    if (leaves) {
      ASSERT_FALSE(h.lines("effect", 2.0).empty());
      EXPECT_EQ(h.lines("effect", 2.0).front(),
                "2.000 sound/touch.mp3 loop=0 pitch=1.0 pan=0.0 gain=1.0");
      EXPECT_EQ(h.lines("scene", 2.0), std::vector<std::string>{"2.350 StagePlay"});
    } else {
      EXPECT_EQ(h.lines("scene", 2.0).size(), 0u);
    }
  }
}

TEST(BubbleGridQuiz, AGameBeingLeftDealsAndSpeaksNoMore) {
  // Back while a wrong answer is shown (its new deal would come 0.2 s later), or while playing.
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "answered" : "playing");
    Grid h;
    h.wait(6.0);
    if (answered) {
      h.play("W");
      h.wait(1.3);
    }
    h.runner.key(engine::kKeyBack);
    const double left = h.now();
    h.tap(showing(h.scene(), "bermain/b_sound.png"));
    h.play("W");
    h.wait(0.3);
    EXPECT_EQ(h.effects(left), std::vector<std::string>{stamp(left) + " sound/touch.mp3"});
    EXPECT_EQ(h.lines("effects", left), std::vector<std::string>{stamp(left) + " stop-all"});
  }
}

}  // namespace

namespace {

// The answers kept, as the event log shows them: 1 right, 0 wrong.
std::string answersKept(const Grid& h) {
  std::string kept;
  for (const auto& line : h.lines("answer"))
    kept += line.find("right=1") != std::string::npos ? "1" : "0";
  return kept;
}

}  // namespace

TEST(BubbleGridQuiz, AQuestionCompletedIsOneRightAnswerAndEachWrongBubbleOneWrongAnswer) {
  const struct {
    const char* questions;  // as above
    const char* kept;       // the answers in the history, in order
  } cases[] = {
      {"W", "0"},       {"RRR", "1"},          {"RR", ""},           {"RRW", "0"}, {"RPPR", ""},
      {"RW RRR", "01"}, {"RRW RRW RW", "000"}, {"RRR W RRR", "101"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.questions);
    Grid h;
    h.wait(5.5);  // the first question has been read out
    std::istringstream questions(c.questions);
    for (std::string taps; questions >> taps;) {
      h.play(taps);
      h.wait(kShutAfterWrong + kFrame);
    }
    EXPECT_EQ(answersKept(h), c.kept);
    const auto answers = h.director().history().answers(engine::kFirstChild).value();
    ASSERT_EQ(answers.size(), std::string(c.kept).size());
    for (const auto& answer : answers) {
      EXPECT_EQ(answer.game, 4);
      EXPECT_EQ(answer.right, answer.asked == answer.chosen);
      EXPECT_GT(answer.seconds, 0);  // each touched after its question was read
    }
  }
}
