// The floating-bubble quiz: its intro, the bubbles and their pops, the new questions after every
// fifth pop, the end at the 20th pop and its stars, the idle game, and the ways back.
#include "play/play3.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/app_harness.h"
#include "engine/button.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "shell/navigation.h"

namespace {

using engine::Button;
using engine::Node;
using testing::ElementsAre;
using testing::HasSubstr;

// One step of the headless run: the waits below add it where a check must fall just after an
// event, and the search loops advance by it.
constexpr double kFrame = engine::headless::HeadlessRunner::kFrameTime;
// Heard once in the intro and again before a new question, so counting its log lines counts the
// questions asked.
const std::string kInstruction = "sound/question_pecahkan_gelembung.mp3";
// From a wrong pop until the right answer's reading has been heard: a new question waits for it.
constexpr double kCorrection = Play3::kTryAgainLength + Play3::kRightReadingRoom;

// One game from its build, with the helpers that watch and play it.
struct Play3Session {
  // The body runs after `app` is built although `app` is declared last, so the scene can be
  // started from it here.
  Play3Session() { app.start(gameScene(app.director(), 3)); }

  // Null while no scene runs, the scene is empty or its first child is no Play3, as after leaving.
  // The helpers below use the result unchecked, so call them only while the game is the running
  // scene.
  Play3* game() {
    auto* scene = app.director().runningScene();
    return scene && !scene->children().empty()
               ? dynamic_cast<Play3*>(scene->children().front().get())
               : nullptr;
  }

  // Keeps the order of the game's children, in which a new bubble comes last: front() is the
  // oldest and back() the newest. The cast relies on only buttons having names that start with
  // "angka_".
  std::vector<Button*> bubbles() {
    std::vector<Button*> found;
    for (const auto& child : game()->children())
      if (child->name().starts_with("angka_")) found.push_back(static_cast<Button*>(child.get()));
    return found;
  }

  // Compares with the question of this moment, so a bubble already rising can turn from right to
  // wrong when a new question is asked.
  bool isRight(const Node& bubble) {
    return bubble.name() == "angka_" + std::to_string(game()->questionSlot());
  }

  // Half the content size in the node's own space, turned into world coordinates, so the result
  // doesn't depend on the anchor or the parent's position.
  engine::Vec2 centreOf(const Node& node) {
    const engine::Size s = node.contentSize();
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
  }

  // A bubble on the screen that `wanted` accepts and that a touch at its centre would reach.
  Button* touchableBubble(const std::function<bool(const Node&)>& wanted) {
    auto& scene = *app.director().runningScene();
    for (Button* bubble : bubbles()) {
      const engine::Vec2 centre = centreOf(*bubble);
      // Only the centre has to be on the screen, as that is the point tapped; a bubble half out of
      // sight still qualifies.
      if (!wanted(*bubble) || centre.y < 0 || centre.y > app.director().visibleSize().height)
        continue;
      // Bubbles can overlap each other or lie under a button. One whose centre is covered is
      // passed over, since the tap would reach the other node.
      if (engine::touchTarget(scene, centre) == bubble) return bubble;
    }
    return nullptr;
  }

  // Touches a bubble that `wanted` accepts as soon as one can be touched.
  void popWhen(const std::function<bool(const Node&)>& wanted, const std::string& what) {
    // Looks before it waits, so a fitting bubble already on the screen is tapped without a further
    // frame passing first.
    for (int frame = 0; frame < 60 * 60; ++frame, app.wait(kFrame)) {
      if (Button* bubble = touchableBubble(wanted)) {
        app.runner.tap(centreOf(*bubble));
        return;
      }
    }
    // A fatal failure ends only this helper; the calling test goes on with one pop fewer, and its
    // later counts can fail too.
    FAIL() << "no " << what << " bubble came within a minute";
  }
  void pop(bool right) {
    popWhen([&](const Node& b) { return isRight(b) == right; }, right ? "right" : "wrong");
  }

  // Pops `n` bubbles in one frame, as soon as that many can be touched at once.
  void popTogether(std::size_t n) {
    // Each frame starts with an empty list, because the bubbles move and a centre from an earlier
    // frame would miss.
    for (int frame = 0; frame < 60 * 60; ++frame, app.wait(kFrame)) {
      std::vector<engine::Vec2> centres;
      for (Button* bubble : bubbles()) {
        // Accepting only this one bubble turns the search into a yes or no: can this bubble itself
        // be touched now?
        const Button* found = touchableBubble([&](const Node& b) { return &b == bubble; });
        if (found && centres.size() < n) centres.push_back(centreOf(*found));
      }
      if (centres.size() < n) continue;
      // The taps come after the search has ended, since a pop can change the children that
      // bubbles() walks over.
      for (const engine::Vec2 centre : centres) app.runner.tap(centre);
      return;
    }
    FAIL() << "never " << n << " bubbles at once";
  }

  // The right pops come first, then the wrong ones: pops(8, 12) ends on a wrong pop, and so does
  // each ending tested below.
  void pops(int right, int wrong) {
    for (int i = 0; i < right; ++i) pop(true);
    for (int i = 0; i < wrong; ++i) pop(false);
  }

  // The number shown in the counter box whose icon is `icon`.
  std::string counter(const std::string& icon) {
    for (const auto& box : game()->children()) {
      const auto& inside = box->children();
      // A counter box is known by its shape: exactly two children, the icon and then the label.
      // The size is tested first so that the index is valid.
      if (inside.size() != 2 || inside[0]->currentPicture() != icon) continue;
      return static_cast<engine::Label&>(*inside[1]).string();
    }
    // FAIL() can't be used in a function that returns a value. The empty text returned makes a
    // caller's std::stoi throw.
    ADD_FAILURE() << "no counter box shows " << icon;
    return {};
  }
  std::string rights() { return counter("bermain/j_true.png"); }
  std::string wrongs() { return counter("bermain/j_false.png"); }

  // Every node of the game, depth first.
  std::vector<Node*> allNodes() {
    // The stack is taken from the back, so siblings are visited last to first; the callers only
    // count or look for a single match.
    std::vector<Node*> found, todo{game()};
    while (!todo.empty()) {
      Node* n = todo.back();
      todo.pop_back();
      found.push_back(n);
      for (const auto& c : n->children()) todo.push_back(c.get());
    }
    return found;
  }

  int goldStarsShown() {
    int shown = 0;
    // The picture alone isn't enough: a gold star still fading in or hidden by its opacity is not
    // counted.
    for (Node* n : allNodes())
      shown += n->currentPicture() == "win/star2.png" && n->opacity() == 255;
    return shown;
  }

  std::string panelScore() {
    // The score is the label directly inside the panel's box. Without one, the text returned makes
    // the comparison fail with a readable message.
    for (Node* n : allNodes())
      if (auto* label = dynamic_cast<engine::Label*>(n);
          label && n->parent()->currentPicture() == "win/box.png")
        return label->string();
    return "no score label";
  }

  Node& soundButton() {
    for (const auto& child : game()->children())
      if (child->currentPicture() == "bermain/b_sound.png") return *child;
    throw std::logic_error("no sound button");
  }

  // The effect lines whose file contains `file`, from `from` seconds on.
  std::vector<std::string> effects(const std::string& file, double from = 0) {
    // `file` may be part of a path: "sound/juz1/" finds the voice of whichever item was read, and
    // "sound/benar" each of the praises.
    std::vector<std::string> found;
    for (const auto& line : app.log(from))
      if (line.find(" effect ") != std::string::npos && line.find(file) != std::string::npos)
        found.push_back(line);
    return found;
  }

  // A log line starts with its time and a space: "2.500 effect ..." gives 2.5.
  double seconds(const std::string& line) { return std::stod(line.substr(0, line.find(' '))); }

  testing_support::AppHarness app;
};

// Each test gets a new object and with it a new game, so the times in a test count from that
// game's build.
struct Play3Test : testing::Test, Play3Session {};

// The intro runs title at 0 s, instruction at 2.5 s and question at 5.0 s; the first bubble
// follows one step later, at 5.7 s.
TEST_F(Play3Test, TheIntroSpeaksThenBubblesRiseEvery0_7sFrom5s) {
  app.wait(5.6);
  EXPECT_TRUE(bubbles().empty()) << "no bubble before the first bubble step";
  EXPECT_THAT(
      app.lines("effect"),
      ElementsAre("0.000 sound/judul_bermain_gelembung_bacaan.mp3 loop=0 pitch=1.0 "
                  "pan=0.0 gain=1.0",
                  HasSubstr(kInstruction + " loop=0 pitch=1.0 pan=0.0"), HasSubstr("sound/juz1/")));
  const auto lines = app.lines("effect");
  EXPECT_NEAR(seconds(lines.at(1)), 2.5, 0.02);
  EXPECT_NEAR(seconds(lines.at(2)), 5.0, 0.02);
  EXPECT_THAT(lines.at(2), HasSubstr("pan=0.0"));

  app.wait(0.15);
  ASSERT_EQ(bubbles().size(), 1u) << "the first bubble at 5.7 s";
  // Now at 7.15 s: bubbles came at 5.7, 6.4 and 7.1 s, and the oldest can't have reached the top
  // yet.
  app.wait(1.4);
  ASSERT_EQ(bubbles().size(), 3u) << "then one every 0.7 s";

  Button& bubble = *bubbles().front();
  EXPECT_EQ(bubble.currentPicture(), "bermain/gelembung-bacaan.png");
  EXPECT_LT(bubble.localZOrder(), 1) << "below the counter boxes and the buttons";
  const float x = bubble.position().x;
  EXPECT_GE(x, 200);
  EXPECT_LT(x, 1280 - 200);
  // Three pieces, the first at the right.
  const auto pieces = testing_support::childrenOfType<engine::Label>(bubble);
  ASSERT_EQ(pieces.size(), 3u);
  // Places inside the bubble, 83 apart and falling, in the order in which the pieces were added.
  const float pieceX[] = {220, 137, 54};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& piece = *pieces[i];
    EXPECT_EQ(piece.position().x, pieceX[i]);
    EXPECT_EQ(piece.style().fontSize, 80);
    EXPECT_EQ(piece.style().fontFile, "fonts/tradbdo.ttf");
    EXPECT_FALSE(piece.string().empty());
  }
}

TEST_F(Play3Test, ABubbleRisesFromBelowTheScreenToAboveItIn3To5s) {
  app.wait(5.0 + 0.7 + kFrame);
  // A weak pointer, so that the test doesn't keep the bubble alive and expired() tells when the
  // game let go of it.
  std::weak_ptr<Node> first = bubbles().at(0)->shared_from_this();
  const float h = first.lock()->contentSize().height;
  EXPECT_LT(first.lock()->position().y, 0);
  app.wait(2.9);
  ASSERT_FALSE(first.expired()) << "a rise takes at least 3 s";
  EXPECT_GT(first.lock()->position().y, 0);
  // 2.9 + 2.2 = 5.1 s after it appeared, just past the longest rise of 5 s.
  app.wait(2.2);
  EXPECT_TRUE(first.expired()) << "it reached the top (768 + " << h / 2 << ") and was freed";
}

// `right` and `wrong` must add up to 20, the number of pops that ends the game. `shown` is ten
// times `right`, as the panel writes it.
struct Ending {
  int right, wrong;
  const char* shown;
  int stars;
};

struct Play3Ending : testing::TestWithParam<Ending>, Play3Session {};

TEST_P(Play3Ending, TwentyPopsEndTheGameWithTheRightCountTimesTenAndItsStars) {
  const Ending& e = GetParam();
  {
    app.wait(5.0);
    pops(e.right, e.wrong);
    const double end = app.runner.now();
    EXPECT_EQ(rights(), std::to_string(e.right));
    EXPECT_EQ(wrongs(), std::to_string(e.wrong));
    EXPECT_TRUE(bubbles().empty()) << "the bubbles left are gone at the 20th pop";
    // Longer than the longest rise and several bubble steps, so a bubble left over or made late
    // would have shown itself.
    app.wait(6.0);
    EXPECT_TRUE(bubbles().empty()) << "and no bubble comes after the end";
    EXPECT_EQ(rights(), std::to_string(e.right)) << "nothing removed at the end counts";
    EXPECT_EQ(goldStarsShown(), e.stars);
    // A right pop plays the same file, so the count starts half a second after the last pop to
    // hear only the panel's stars.
    EXPECT_EQ(effects("sound/star.mp3", end + 0.5).size(), static_cast<std::size_t>(e.stars));
    EXPECT_EQ(panelScore(), e.shown);
    EXPECT_EQ(app.runner.touchableCount("stage/b_back.png"), 0);
    EXPECT_EQ(app.runner.touchableCount("bermain/b_sound.png"), 0);
  }
}

// 7 and 8 right stand on either side of the step from one star to two; 0 and 1 do the same for the
// first star.
INSTANTIATE_TEST_SUITE_P(Counts, Play3Ending,
                         testing::Values(Ending{8, 12, "80", 2}, Ending{0, 20, "0", 0},
                                         Ending{1, 19, "10", 1}, Ending{7, 13, "70", 1},
                                         Ending{15, 5, "150", 3}),
                         [](const auto& info) {
                           return std::to_string(info.param.right) + "Right" +
                                  std::to_string(info.param.wrong) + "Wrong";
                         });

// The play count is 2 because the first build counts as well as the replay.
TEST_F(Play3Test, ReplayBuildsTheGameAgainAndCountsItsPlay) {
  app.wait(5.0);
  pops(0, 20);
  app.wait(2.0);
  app.tap("bermain/b_replay.png");
  app.wait(2.0);
  EXPECT_THAT(app.lines("scene"), ElementsAre(HasSubstr("Play3"), HasSubstr("Play3")));
  EXPECT_EQ(app.store.getInt("bermain3"), 2);
}

// Only the praise and the wrong sound come from the right; the star sound that starts together
// with the praise stays in the middle.
TEST_F(Play3Test, RightAndWrongPopsSoundFromTheRight) {
  app.wait(5.0);
  pop(true);
  const auto star = effects("sound/star.mp3");
  const auto praise = effects("sound/benar");
  ASSERT_EQ(star.size(), 1u);
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_EQ(seconds(star[0]), seconds(praise[0]));
  EXPECT_THAT(star[0], HasSubstr("pan=0.0"));
  EXPECT_THAT(praise[0], testing::ContainsRegex("sound/benar[1-4]\\.mp3 loop=0 pitch=1.0 pan=1.0"));
  pop(false);
  const auto wrong = effects("sound/salah.mp3");
  ASSERT_EQ(wrong.size(), 1u);
  EXPECT_THAT(wrong[0], HasSubstr("pan=1.0"));
  EXPECT_EQ(rights(), "1");
  EXPECT_EQ(wrongs(), "1");
}

// Each round makes four pops, sees that two seconds of bubble steps ask nothing, then makes the
// fifth. It stops at 15 because the 20th pop ends the game instead of asking.
TEST_F(Play3Test, ANewQuestionOnceAtTheFirstBubbleStepAfterEachFifthPop) {
  app.wait(5.0);
  for (int threshold : {5, 10, 15}) {
    SCOPED_TRACE(std::to_string(threshold) + " pops");
    pops(0, 4);
    const double beforeFifth = app.runner.now();
    app.wait(2.0);
    EXPECT_TRUE(effects(kInstruction, beforeFifth).empty()) << "no question before the fifth";
    pop(false);
    const double fifth = app.runner.now();
    // Several bubble steps pass before the next pop. The fifth pop was wrong: its correction,
    // the right answer read after the try-again voice, is heard before the new question.
    // Updated: the question no longer comes at the first bubble step, over the reading.
    app.wait(kCorrection + 5.0);
    const auto asked = effects(kInstruction, fifth);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_GE(seconds(asked[0]) - fifth, kCorrection) << "after the right answer's reading";
    EXPECT_LE(seconds(asked[0]) - fifth, kCorrection + 0.7 + kFrame)
        << "at the first bubble step after it";
    const auto voices = effects("sound/juz1/", fifth);
    // The first voice reads the right answer of the old question, the second asks the new one.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_NEAR(seconds(voices[0]) - fifth, Play3::kTryAgainLength, kFrame) << "the reading";
    EXPECT_NEAR(seconds(voices[1]) - seconds(asked[0]), 2.3, 0.02) << "the new question";
  }
}

// Pops in one frame can jump over a multiple of five, as from 4 to 6, so the game must notice that
// it was passed and not wait for an exact hit.
TEST(Play3Questions, EachFifthPopPassedBringsOneNewQuestionHoweverThePopsCome) {
  const struct {
    const char* name;
    std::vector<std::size_t> together;  // pops that come in one frame, in order
  } cases[] = {
      {"two in a frame from four to six", {4, 2, 4, 2, 4}},
      {"three at a time", {3, 3, 3, 3, 3, 3}},
      {"a fifth reached in a frame of four", {1, 4, 1, 4, 1, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Play3Session s;
    s.app.wait(5.0);
    std::size_t total = 0;
    for (const std::size_t n : c.together) {
      s.popTogether(n);
      total += n;
      // popTogether doesn't choose between right and wrong bubbles, so only the sum of the
      // counters is known.
      ASSERT_EQ(std::stoi(s.wrongs()) + std::stoi(s.rights()), static_cast<int>(total));
      // The next bubble step asks, within 0.7 s once a wrong pop's correction has been heard.
      s.app.wait(kCorrection + 0.7 + kFrame);
      // Counting from 5.0 s leaves out the intro's instruction. Totals of 4, 6, 10, 12 and 16 give
      // 0, 1, 2, 2 and 3 questions.
      EXPECT_EQ(s.effects(kInstruction, 5.0).size(), std::min<std::size_t>(total / 5, 3))
          << "after " << total << " pops";
    }
  }
}

TEST_F(Play3Test, TheOldQuestionsBubbleCountsWrongOnceANewQuestionIsAsked) {
  app.wait(5.0);
  int old = game()->questionSlot();
  // A new question may draw the same slot again, so up to three are tried; 15 pops leave the game
  // still running for the pop that follows.
  for (int threshold = 5; threshold <= 15 && game()->questionSlot() == old; threshold += 5) {
    old = game()->questionSlot();
    pops(0, 5);
    app.wait(kCorrection + 0.7);
  }
  ASSERT_NE(game()->questionSlot(), old) << "three new questions all asked the same slot";
  const int before = std::stoi(wrongs());
  const std::string oldName = "angka_" + std::to_string(old);
  popWhen([&](const Node& b) { return b.name() == oldName; }, "old question's");
  EXPECT_EQ(std::stoi(wrongs()), before + 1);
  EXPECT_EQ(effects("sound/salah.mp3", app.runner.now()).size(), 1u);
}

TEST_F(Play3Test, AGameLeftAloneHoldsOnlyTheBubblesOnScreen) {
  app.wait(5.0);
  std::vector<std::weak_ptr<Node>> seen;
  int right = 0;
  // Ten minutes of bubble steps: each new bubble is the last one added.
  for (int step = 0; step < 857; ++step) {
    app.wait(0.7);
    const auto now = bubbles();
    ASSERT_FALSE(now.empty());
    // A rise lasts at most 5 s and 5 / 0.7 is about 7.1, so no more than eight bubbles can be on
    // their way at once.
    ASSERT_LE(now.size(), 8u) << "at step " << step;
    seen.push_back(now.back()->shared_from_this());
    // Nothing is popped, so the question stays the same and each step adds only its newest bubble
    // to the count.
    right += isRight(*now.back());
  }
  std::size_t alive = 0;
  for (const auto& bubble : seen) alive += !bubble.expired();
  EXPECT_LE(alive, 8u) << "every bubble that reached the top was freed";
  EXPECT_EQ(rights(), "0");
  EXPECT_EQ(wrongs(), "0");
  // 10/101 + (91/101) x (1/6) = 0.249 of the bubbles carry the question.
  EXPECT_NEAR(right / 857.0, 0.249, 0.05);
}

TEST_F(Play3Test, TheSoundButtonReplaysTheQuestionOnceASecond) {
  app.wait(6.0);
  const double from = app.runner.now();
  app.tap("bermain/b_sound.png");
  app.wait(0.5);
  // The second tap goes to the button's place half a second after the first, inside the one-second
  // pause, and must stay without a voice.
  app.runner.tap(centreOf(soundButton()));
  app.wait(0.6);
  EXPECT_EQ(effects("sound/juz1/", from).size(), 1u);
  app.tap("bermain/b_sound.png");
  EXPECT_EQ(effects("sound/juz1/", from).size(), 2u) << "ready again after 1.0 s";
}

// The end of the pause would switch the button on again; here the game ends first, and the button
// must stay off.
TEST_F(Play3Test, TheSoundButtonStaysOffWhenTheGameEndsDuringItsPause) {
  app.wait(5.0);
  pops(0, 19);
  auto any = [](const Node&) { return true; };
  // Waits for a touchable bubble before the sound button is tapped, so that the last pop follows
  // at once, within the pause.
  for (int frame = 0; frame < 600 && !touchableBubble(any); ++frame) app.wait(kFrame);
  app.tap("bermain/b_sound.png");
  popWhen(any, "last");
  app.wait(1.5);
  EXPECT_EQ(app.runner.touchableCount("bermain/b_sound.png"), 0);
}

struct BackKey {
  int code;
  bool leaves;
};

struct Play3BackKey : testing::TestWithParam<BackKey>, Play3Session {};

TEST_P(Play3BackKey, BackAndBackspaceLeaveMarkedHandledWithoutTheButtonsPress) {
  const BackKey k = GetParam();
  {
    app.wait(1.0);
    // The event is handed to the game directly, so that its `handled` mark can be read afterwards.
    engine::KeyEvent event{k.code, false};
    game()->onKeyReleased(event);
    EXPECT_EQ(event.handled, k.leaves);
    const auto back = app.runner.touchableCount("stage/b_back.png");
    EXPECT_EQ(back, 1);
    app.wait(0.2);
    for (const auto& child : game()->children())
      if (child->currentPicture() == "stage/b_back.png") {
        // A pressed button would change its scale; the key leaves without that. The game is still
        // the running scene here, as leaving takes 0.35 s.
        EXPECT_EQ(child->scale(), 1.0f);
      }
    app.wait(0.2);
    EXPECT_EQ(app.lines("scene").back().ends_with("StagePlay"), k.leaves);
  }
}

// Codes 6 and 7 are the two keys that leave; 8 stands for a key the game lets pass unhandled.
INSTANTIATE_TEST_SUITE_P(Keys, Play3BackKey,
                         testing::Values(BackKey{6, true}, BackKey{7, true}, BackKey{8, false}),
                         [](const auto& info) { return "Key" + std::to_string(info.param.code); });

// Back at 4.8 s changes the scene at 5.15 s, so the question due at 5.0 s falls within the leaving
// and must be held back.
TEST_F(Play3Test, BackDuringTheIntroLeavesBeforeAnyBubbleOrQuestion) {
  app.wait(4.8);
  app.tap("stage/b_back.png");
  app.wait(0.1);
  EXPECT_TRUE(bubbles().empty());
  app.wait(0.3);
  EXPECT_THAT(app.lines("scene").back(), HasSubstr("StagePlay"));
  EXPECT_TRUE(effects("sound/juz1/").empty()) << "the question is never asked";
  EXPECT_EQ(effects("sound/sfx-click.mp3").size(), 1u);
}

TEST_F(Play3Test, BackDuringPlayMakesNoMoreBubblesAndLeavesOnce) {
  // Just before the bubble step at 8.5 s, which falls within the 0.35 s of leaving.
  app.wait(8.45);
  std::vector<Node*> before;
  // Remembered only to compare addresses; these pointers are not followed later, when a bubble may
  // have been freed.
  for (Button* bubble : bubbles()) before.push_back(bubble);
  app.tap("stage/b_back.png");
  app.wait(0.1);
  // A second way back while the first is under way: it must start nothing, so one click sound is
  // expected below.
  app.runner.key(engine::kKeyBack);
  // Now at 8.75 s, after the bubble step but before the scene changes at 8.8 s, so the game's
  // children can still be read.
  app.wait(0.2);
  for (Button* bubble : bubbles())
    EXPECT_NE(std::find(before.begin(), before.end(), bubble), before.end())
        << "no bubble is made while the game is left";
  app.wait(0.1);
  EXPECT_THAT(app.lines("scene").back(), HasSubstr("StagePlay"));
  EXPECT_EQ(effects("sound/sfx-click.mp3").size(), 1u);
  EXPECT_EQ(effects("sound/juz1/", 8.0).size(), 0u);
}

}  // namespace

TEST_F(Play3Test, EachBubblePoppedIsOneAnswerRightWhenItHoldsTheItemRead) {
  // Four pops stay below the fifth, so one question holds for the whole test.
  app.wait(5.0);
  // Right, wrong, wrong, right: each pop kept, in order, with the item it held.
  for (const bool right : {true, false, false, true}) pop(right);
  std::string kept;
  for (const auto& line : app.lines("answer"))
    kept += line.find("right=1") != std::string::npos ? "1" : "0";
  EXPECT_EQ(kept, "1001");
  // The stored history is read as well as the log, so the two records of the same pops are checked
  // against each other.
  const auto answers = app.director().history().answers(engine::kFirstChild).value();
  ASSERT_EQ(answers.size(), 4u);
  for (const auto& answer : answers) {
    EXPECT_EQ(answer.game, 3);
    EXPECT_EQ(answer.right, answer.asked == answer.chosen);
  }
  // Bubbles that rise out of sight are no answers.
  app.wait(8.0);
  EXPECT_EQ(app.lines("answer").size(), 4u);
}
