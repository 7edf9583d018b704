#include "play/play2.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/sdl/software_frame.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"
#include "tests/support/ink.h"
#include "tests/support/nodes.h"

namespace {

using ::testing::ElementsAre;
using testing_support::AppHarness;

constexpr const char* kBalloon = "bermain/balon.png";
constexpr const char* kPop = "sound/balon_pecah.mp3";
constexpr const char* kPrompt = "sound/suara_yang_manakah_bacaan.mp3";
// The length of one frame, also the unit for the tolerances: an event may fall up to two frames
// from its exact time.
constexpr double kFrame = 1.0 / 60;

// What the child does with a question: touch the right balloon, touch a wrong one, or let them all
// rise out of sight.
enum class Move { Right, Wrong, Escape };

// Walks the tree depth first and adds a parent before its children, so results keep the order in
// which the nodes were added to the tree. It appends and does not clear the list first.
void collect(engine::Node& node, const std::function<bool(engine::Node&)>& wanted,
             std::vector<engine::Node*>& found) {
  if (wanted(node)) found.push_back(&node);
  for (const auto& child : node.children()) collect(*child, wanted, found);
}

// A key listener under the game: it hears what the game lets through.
class KeyWitness : public engine::Layer {
 public:
  // Takes note of the key and no more. An empty list after a key press shows that the game kept
  // the event to itself.
  void onKeyReleased(engine::KeyEvent& event) override { heard.push_back(event.keyCode); }
  std::vector<int> heard;
};

// A balloon game from its first frame, with a key listener under it.
struct Play2Run {
  AppHarness h;
  // Borrowed from the scene, which owns the game, so it must not be used once that scene is gone.
  // The witness is shared, so its list can be read even then.
  Play2* game = nullptr;
  std::shared_ptr<KeyWitness> witness = std::make_shared<KeyWitness>();

  // The game is taken as the front child before the witness joins, because the witness's order of
  // -1 puts it below the game. The listener is switched on before the scene starts, so it hears
  // keys from the first frame.
  Play2Run() {
    auto scene = gameScene(h.director(), 2);
    if (!scene) throw std::runtime_error("the catalogue offers no question");
    game = dynamic_cast<Play2*>(scene->children().front().get());
    witness->setKeyboardEnabled(true);
    scene->addChild(witness, -1);
    h.start(scene);
  }

  // Turns a time on the clock into a wait: at 5.0, a target of 7.5 waits 2.5 s.
  void waitUntil(double t) { h.wait(t - h.runner.now()); }

  // Searches the scene running at the moment of the call, so pointers from before a change of
  // scene must not be kept.
  std::vector<engine::Node*> nodes(const std::function<bool(engine::Node&)>& wanted) {
    std::vector<engine::Node*> found;
    collect(*h.director().runningScene(), wanted, found);
    return found;
  }
  // Compares the picture alone. A node that is hidden or transparent is found too, so tests check
  // position or opacity themselves.
  std::vector<engine::Node*> showing(const std::string& picture) {
    return nodes([&](engine::Node& n) { return n.currentPicture() == picture; });
  }
  std::vector<engine::Node*> balloons() { return showing(kBalloon); }
  // The right-count and the wrong-count label, as the boxes show them.
  std::vector<std::string> counters() {
    std::vector<std::string> texts;
    for (auto* box : showing("bermain/box_top.png"))
      for (const auto& child : box->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get()))
          texts.push_back(label->string());
    return texts;
  }
  std::string shownScore() {
    for (const auto& child : showing("win/box.png").at(0)->children())
      if (auto* label = dynamic_cast<engine::Label*>(child.get())) return label->string();
    return "";
  }
  // The gold pictures are in the tree from the start, so a star counts once it is fully opaque,
  // its parents' opacity included.
  int goldStarsShown() {
    int shown = 0;
    for (auto* star : showing("win/star2.png")) shown += star->displayedOpacity() == 255;
    return shown;
  }

  // The item the voice reads, as the last drawing logged it.
  int correctItem() {
    const auto lines = h.lines("log");
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      const auto at = it->find("\"soal: ");
      if (at != std::string::npos) return std::stoi(it->substr(at + 7));
    }
    ADD_FAILURE() << "no question drawn";
    return -1;
  }
  engine::Node& balloon(bool right) {
    const std::string name = "jawab_" + std::to_string(correctItem());
    for (auto* b : balloons())
      if ((b->name() == name) == right) return *b;
    throw std::runtime_error("no such balloon");
  }
  void tap(engine::Node& node) {
    const auto size = node.contentSize();
    h.runner.tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
  }
  // Plays the question whose balloons start to rise at `riseAt`: a touch halfway up, or none
  // until they are out of sight; returns when the next rise starts.
  double play(double riseAt, Move move) {
    if (move == Move::Escape) {
      waitUntil(riseAt + 5.0 + 2 * kFrame);
      return riseAt + 10.0;
    }
    waitUntil(riseAt + 2.5);
    tap(balloon(move == Move::Right));
    // A wrong answer's feedback lasts longer, for the right answer's reading.
    return riseAt + 7.5 + (move == Move::Wrong ? Play2::kRightReadingRoom : 0);
  }

  // Matches the beginning of the file's path, so "sound/juz1/" gathers every voice in that folder.
  std::vector<double> effectTimes(const std::string& file) {
    std::vector<double> times;
    for (const auto& line : h.lines("effect"))
      if (line.find(" " + file) != std::string::npos) times.push_back(std::stod(line));
    return times;
  }
  std::size_t effectCount() { return h.lines("effect").size(); }
};

// A helper of its own, so the size check leaves just this function and keeps the loop from reading
// past the shorter list.
void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected,
                 const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 2 * kFrame) << what << " #" << i;
}

// --- A whole game ---------------------------------------------------------------------------

TEST(Play2, TwentyQuestionsThenThePanelWithTheRightCountTimesTen) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, Move>> plan;  // runs of moves, in order
    const char* right;
    const char* wrong;
    const char* shown;
    int stars;
    bool pullsBack;  // the panel's entry after a wrong last answer or an escape
  };
  const Case cases[] = {
      {"eight right, last", {{12, Move::Wrong}, {8, Move::Right}}, "8", "12", "80", 2, false},
      {"all escaped", {{20, Move::Escape}}, "0", "20", "0", 0, true},
      {"fifteen right, then escapes",
       {{15, Move::Right}, {5, Move::Escape}},
       "15",
       "5",
       "150",
       3,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Play2Run r;
    double riseAt = 5.0;
    for (const auto& [count, move] : c.plan)
      for (int i = 0; i < count; ++i) riseAt = r.play(riseAt, move);

    // The end comes 1.5 s after the last answer: follow the panel's way in and the stars.
    const float H = r.h.director().visibleSize().height;
    float lowest = 2 * H, highest = 0;
    for (int frame = 0; frame < 12 * 60; ++frame) {
      r.h.wait(kFrame);
      const float y = r.showing("win/box.png").at(0)->position().y;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
    }
    EXPECT_EQ(highest > 1.5f * H + 1, c.pullsBack) << "pulls back first";
    EXPECT_EQ(lowest < 0.5f * H - 1, !c.pullsBack) << "overshoots";
    EXPECT_THAT(r.counters(), ElementsAre(c.right, c.wrong));
    EXPECT_EQ(r.shownScore(), c.shown);
    EXPECT_EQ(r.goldStarsShown(), c.stars);
    // Twenty questions were read, the right answer after each wrong one, and no prompt
    // followed the last one.
    std::size_t wrong = 0;
    for (const auto& [count, move] : c.plan) wrong += move == Move::Wrong ? count : 0;
    EXPECT_EQ(r.effectTimes("sound/juz1/").size(), 20u + wrong);
    EXPECT_EQ(r.effectTimes("sound/salah.mp3").size(), 20u - std::stoul(c.right));
    EXPECT_EQ(r.effectTimes(kPrompt).size(), 20u);
    EXPECT_EQ(r.h.runner.touchableCount(kBalloon), 0);
  }
}

// --- One question ---------------------------------------------------------------------------

TEST(Play2, AnEscapedQuestionCountsWrongAndTheNextRiseFollowsItsSteps) {
  // Follows an untouched question from its first rise to the voice of the next one.
  Play2Run r;
  const float H = r.h.director().visibleSize().height;
  const float tall = r.balloons().at(0)->contentSize().height;
  r.waitUntil(5.0);
  EXPECT_NEAR(r.balloons().at(0)->position().y, -tall, 1e-3);
  // Constant speed: halfway up in half the time.
  r.waitUntil(7.5);
  // The path runs from one balloon height below the screen to one above it, H + 2 * tall in 5 s,
  // so its middle is H / 2. With H = 768 and tall = 116 that is about 3.3 units a frame.
  const float perFrame = (H + 2 * tall) / 5.0f * static_cast<float>(kFrame);
  for (auto* b : r.balloons()) EXPECT_NEAR(b->position().y, H / 2, 2 * perFrame);
  // The escape at 10.0 and its 1.5 s of feedback are over, so the wrong answer is counted and the
  // balloons wait below the screen, shrunk to almost nothing until they grow again.
  r.waitUntil(11.6);
  EXPECT_THAT(r.counters(), ElementsAre("0", "1"));
  for (auto* b : r.balloons()) {
    EXPECT_NEAR(b->position().y, -tall, 1e-3);
    EXPECT_LT(b->scale(), 0.01f);
  }
  r.waitUntil(15.1);
  // Rise to the escape 5.0 s, feedback 0.5 + 1.0 s, prompt 2.5 s, growth 1.0 s.
  expectTimes(r.effectTimes("sound/judul_bermain_balon_udara.mp3"), {0.0}, "title");
  expectTimes(r.effectTimes(kPrompt), {2.5, 11.5}, "prompt");
  expectTimes(r.effectTimes("sound/juz1/"), {5.0, 15.0}, "question voice");
  expectTimes(r.effectTimes("sound/salah.mp3"), {10.0}, "escape");
  EXPECT_TRUE(r.effectTimes(kPop).empty());
}

// A right balloon vanishes; a wrong one stays, marked: its syllables red and a cross under them.
// Updated: the popped right balloon's syllables no longer turn red, and the wrong balloon's
// cross is its own, not a picture left where it stopped.
TEST(Play2, TheTouchedBalloonsTextsTurnRedAndAreBlackOnTheNextQuestion) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "wrong");
    Play2Run r;
    r.waitUntil(7.5);
    engine::Node& touched = r.balloon(right);
    r.tap(touched);
    for (auto* b : r.balloons()) {
      const bool marked = b == &touched && !right;
      for (auto* piece : testing_support::childrenOfType<engine::Label>(*b)) {
        const auto colour = piece->textColor();
        EXPECT_EQ(colour.r, marked ? 255 : 0);
        EXPECT_EQ(colour.g + colour.b, 0);
      }
      EXPECT_EQ(testing_support::allShowing(*b, "bermain/j_false.png").size(), marked ? 1u : 0u);
    }
    EXPECT_EQ(touched.opacity(), right ? 0 : 255) << "a right balloon vanishes";
    expectTimes(r.effectTimes(right ? "sound/star.mp3" : "sound/salah.mp3"), {7.5}, "feedback");
    r.waitUntil(right ? 9.1 : 9.1 + Play2::kRightReadingRoom);
    EXPECT_THAT(r.counters(), ElementsAre(right ? "1" : "0", right ? "0" : "1"));
    for (auto* b : r.balloons()) {
      EXPECT_EQ(b->opacity(), 255);
      EXPECT_TRUE(testing_support::allShowing(*b, "bermain/j_false.png").empty());
      for (auto* piece : testing_support::childrenOfType<engine::Label>(*b)) {
        const auto colour = piece->textColor();
        EXPECT_EQ(colour.r + colour.g + colour.b, 0);
      }
    }
  }
}

// A touch freezes the balloons where they are; one whose syllables reach past the bottom or
// the top edge then moves into view, so that the glowing right one can be read whole.
TEST(Play2, FrozenBalloonsShowTheirSyllablesWhole) {
  const struct {
    const char* when;
    double afterRise;
    bool moves;
  } cases[] = {{"just risen", 1.0, true}, {"halfway", 2.5, false}, {"near the top", 4.0, true}};
  for (const auto& c : cases) {
    for (const bool right : {true, false}) {
      SCOPED_TRACE(std::string(c.when) + (right ? ", right" : ", wrong"));
      Play2Run r;
      r.waitUntil(5.0 + c.afterRise);
      const float H = r.h.director().visibleSize().height;
      engine::Node& touched = r.balloon(right);
      // Touched where it shows: the middle of the part of it on the screen.
      const auto low = touched.convertToWorldSpace({0, 0});
      const auto high =
          touched.convertToWorldSpace({touched.contentSize().width, touched.contentSize().height});
      r.h.runner.tap({(low.x + high.x) / 2, (std::max(low.y, 0.0f) + std::min(high.y, H)) / 2});
      std::vector<engine::Vec2> frozen;
      for (auto* b : r.balloons()) frozen.push_back(b->position());
      r.h.wait(0.4);
      engine::sdl::SoftwareFrame frame({1280, 768}, r.h.runner.assets(), r.h.runner.events());
      ASSERT_TRUE(frame.valid());
      const auto balloons = r.balloons();
      for (std::size_t j = 0; j < balloons.size(); ++j) {
        EXPECT_EQ(balloons[j]->position() != frozen[j], c.moves) << "balloon " << j;
        EXPECT_FLOAT_EQ(balloons[j]->position().x, frozen[j].x) << "balloon " << j;
        if (balloons[j]->opacity() == 0) continue;  // popped
        for (auto* piece : testing_support::childrenOfType<engine::Label>(*balloons[j])) {
          const auto ink = testing_support::inkIn(*piece, frame.renderer());
          EXPECT_GE(balloons[j]->convertToWorldSpace({0, ink.bottom}).y, 0) << piece->string();
          EXPECT_LE(balloons[j]->convertToWorldSpace({0, ink.top}).y, H) << piece->string();
        }
      }
    }
  }
}

TEST(Play2, ATouchWhileAFeedbackPictureGrowsOnlyPopsAndStopsTheBalloons) {
  Play2Run r;
  r.waitUntil(7.5);
  r.tap(r.balloon(true));
  // At 9.0 the next question is set up and the praise shrinks for 0.5 s.
  r.waitUntil(9.2);
  const auto effectsBefore = r.effectCount();
  r.game->jawab1Callback();
  ASSERT_EQ(r.effectCount(), effectsBefore + 1);
  EXPECT_NE(r.h.lines("effect").back().find(kPop), std::string::npos);
  EXPECT_EQ(r.h.runner.touchableCount(kBalloon), 0);
  for (auto* b : r.balloons())
    for (auto* piece : testing_support::childrenOfType<engine::Label>(*b))
      EXPECT_EQ(piece->textColor().r, 0) << "no red";
  r.waitUntil(11.0);
  EXPECT_THAT(r.counters(), ElementsAre("1", "0"));
}

TEST(Play2, TheSoundButtonReplaysTheVoiceWithoutStoppingOrBlockingTheBalloons) {
  Play2Run r;
  r.waitUntil(6.0);
  ASSERT_TRUE(r.h.runner.tapNode("bermain/b_sound.png"));
  const float y = r.balloons().at(0)->position().y;
  r.waitUntil(6.5);
  EXPECT_GT(r.balloons().at(0)->position().y, y) << "still rising";
  EXPECT_FALSE(r.h.runner.tapNode("bermain/b_sound.png")) << "ready again only after 1.0 s";
  // Goes round the button's touch check while it is still resting. The voice times below hold no
  // entry for 6.5, so the callback itself refuses as well.
  r.game->soundCallBack();
  r.waitUntil(7.1);
  ASSERT_TRUE(r.h.runner.tapNode("bermain/b_sound.png"));
  r.waitUntil(7.3);
  // Just 0.2 s after the voice was repeated, the answer must already be taken.
  r.tap(r.balloon(true));
  expectTimes(r.effectTimes("sound/juz1/"), {5.0, 6.0, 7.1}, "question voice");
  expectTimes(r.effectTimes("sound/star.mp3"), {7.3}, "answer taken");
}

// --- Leaving --------------------------------------------------------------------------------

TEST(Play2, BackAndBackspaceLeaveAreHandledAndNothingSoundsAfterTheClick) {
  for (const int key : {engine::kKeyBack, engine::kKeyBackspace}) {
    SCOPED_TRACE(key);
    Play2Run r;
    // Late enough for the balloons to be on their way up, so there is one to touch while the game
    // is leaving.
    const double at = r.h.runner.now() + 7.0;
    r.waitUntil(at);
    engine::Node& touched = r.balloon(true);
    r.h.runner.key(key);
    // The key was handled by the game, so the listener below it heard nothing.
    EXPECT_TRUE(r.witness->heard.empty());
    r.tap(touched);
    // The button still takes the touch, but the exact list of effects below shows that neither it
    // nor the balloon makes a sound any more.
    EXPECT_TRUE(r.h.runner.tapNode("bermain/b_sound.png"));
    r.waitUntil(at + 0.4);
    EXPECT_THAT(r.h.log(at), ::testing::Contains(::testing::EndsWith("scene StagePlay")));
    std::vector<std::string> effects;
    for (const auto& line : r.h.log(at))
      if (line.find(" effect ") != std::string::npos) effects.push_back(line);
    EXPECT_THAT(effects, ElementsAre(::testing::HasSubstr("sound/sfx-click.mp3"),
                                     ::testing::HasSubstr("sound/judul_pilih_bermain.mp3")));
  }
}

}  // namespace

TEST(Play2, EachBalloonTouchedIsOneAnswerAndAnEscapedQuestionAWrongOneWithNothingChosen) {
  const struct {
    std::vector<Move> moves;
    const char* kept;  // 1 right, 0 wrong, - escaped, in order
  } cases[] = {
      {{Move::Right}, "1"},
      {{Move::Wrong}, "0"},
      {{Move::Escape}, "-"},
      {{Move::Right, Move::Escape, Move::Wrong, Move::Right}, "1-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    Play2Run r;
    double riseAt = 5.0;
    for (const Move move : c.moves) riseAt = r.play(riseAt, move);
    std::string kept;
    for (const auto& line : r.h.lines("answer"))
      kept += line.find("right=1") != std::string::npos       ? "1"
              : line.find("chosen=\"\"") != std::string::npos ? "-"
                                                              : "0";
    EXPECT_EQ(kept, c.kept);
    const auto answers = r.h.director().history().answers(engine::kFirstChild).value();
    ASSERT_EQ(answers.size(), kept.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
      const auto& answer = answers[i];
      EXPECT_EQ(answer.game, 2);
      EXPECT_FALSE(answer.asked.empty());
      EXPECT_EQ(answer.right, answer.asked == answer.chosen);
      EXPECT_EQ(answer.chosen.empty(), kept[i] == '-');
      // Touched halfway up, 2.5 s after the balloons began to rise with the voice; an escape
      // when the rise of 5 s ends.
      EXPECT_NEAR(answer.seconds, kept[i] == '-' ? 5.0 : 2.5, 0.1);
    }
  }
}
