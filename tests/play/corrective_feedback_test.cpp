// What a child sees and hears after a wrong answer in each game: the touched answer still in
// sight, marked the one way every game marks it (red syllables and a cross on it), the right
// answer glowing green where it stands and read after the try-again voice, with a timed game's
// countdown standing still meanwhile; no mark or try-again cloud over another answer; every
// other answer as it was; after a right answer no glow. With "Latihan pintar" on, the item
// missed is asked again within three questions. Read from the scene graph, the event log on the
// virtual clock, and the pixels the real renderer draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/sdl/software_frame.h"
#include "engine/sprite.h"
#include "play/answer_marks.h"
#include "play/game_screen.h"
#include "play/play3.h"
#include "shell/navigation.h"
#include "shell/stored_keys.h"
#include "tests/support/app_harness.h"

namespace {

using testing_support::AppHarness;
using testing_support::stamp;
constexpr double kFrame = 1.0 / 60;
constexpr double kLookAfter = 0.7;

constexpr const char* kCloud = "bermain/salah.png";
// From a wrong answer: the right answer's reading starts, and ends at the latest.
constexpr double kReadingAt = GameScreen::kTryAgainLength;
constexpr double kReadingEnd = kReadingAt + GameScreen::kRightReadingRoom;

struct GameCase {
  int number;
  // When the answers can be touched and stand where the child sees them.
  double answerAt;
  // Answers named after their slot ("angka_<slot>") rather than their item ("jawab_<item>").
  bool bySlot;
  const char* glow;
  // The part of the answer's picture its glow shines around; empty: the whole picture.
  engine::Rect body;
  // Whether the answers stay where they are while the feedback runs (the rising bubbles do not).
  bool standStill;
  // Whether a countdown runs: it stands still while the right answer is read.
  bool timed;
  // Whether the try-again cloud shows beside the touched answer.
  bool cloud;
};

const GameCase kGames[] = {
    {1, 6.0, false, answer_marks::kCardGlow, {}, true, true, true},
    {2, 7.5, false, answer_marks::kRoundGlow, {{6, 79}, {344, 392}}, true, false, false},
    {3, 6.0, true, answer_marks::kRoundGlow, {}, false, false, false},
    {4, 6.0, true, answer_marks::kWideGlow, {{20, 0}, {360, 120}}, true, true, true},
};

constexpr engine::Size kFrames[] = {{1280, 768}, {1024, 768}, {2400, 1080}};

void PrintTo(const GameCase& game, std::ostream* out) {
  *out << "Play" << game.number;
}

struct ScreenRect {
  float left, bottom, right, top;
  engine::Vec2 centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
  bool contains(engine::Vec2 p) const {
    return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
  }
  bool contains(const ScreenRect& r) const {
    return r.left >= left - 0.5f && r.right <= right + 0.5f && r.bottom >= bottom - 0.5f &&
           r.top <= top + 0.5f;
  }
  bool overlaps(const ScreenRect& r) const {
    return r.left < right && left < r.right && r.bottom < top && bottom < r.top;
  }
};

ScreenRect onScreen(const engine::Node& node, engine::Rect part = {}) {
  if (part.size.width <= 0) part = {{0, 0}, node.contentSize()};
  const engine::Vec2 low = node.convertToWorldSpace(part.origin);
  const engine::Vec2 high =
      node.convertToWorldSpace({part.origin.x + part.size.width, part.origin.y + part.size.height});
  return {low.x, low.y, high.x, high.y};
}

bool carriesAnAnswer(const engine::Node& node) {
  return node.name().starts_with("jawab_") || node.name().starts_with("angka_");
}

// Judged wrong already: it carries the cross.
bool isMarked(engine::Node& answer) {
  return !testing_support::allShowing(answer, answer_marks::kWrongMark).empty();
}

// What an answer shows: where, how large, how opaque, and its syllables in their colours.
struct Look {
  engine::Vec2 position;
  float scale;
  std::uint8_t opacity;
  std::vector<std::string> pieces;
  bool operator==(const Look&) const = default;
};

Look lookOf(const engine::Node& answer) {
  Look look{answer.position(), answer.scale(), answer.opacity(), {}};
  for (const auto& child : answer.children())
    if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) {
      const auto c = label->textColor();
      look.pieces.push_back(label->string() + " " + std::to_string(c.r) + "," +
                            std::to_string(c.g) + "," + std::to_string(c.b));
    }
  return look;
}

struct Game {
  AppHarness h;
  const GameCase& game;

  Game(const GameCase& g, unsigned seed, engine::Size frame = {1280, 768},
       bool smartPractice = false)
      : h(frame), game(g) {
    h.random.seed(seed);
    h.director().store().setBool(keys::kSmartPractice, smartPractice);
    h.start(gameScene(h.director(), g.number));
  }

  engine::Node& screen() { return h.screen(); }

  // The name of the right answers, as the last drawing logged them.
  std::string rightName() {
    if (game.number == 3)
      return "angka_" + std::to_string(dynamic_cast<Play3&>(screen()).questionSlot());
    std::map<int, int> items;
    int item = -1;
    for (const auto& line : h.lines("log")) {
      const std::string said = line.substr(line.find('"') + 1);
      if (said.starts_with("juz: ")) items.clear();
      if (said.starts_with("n-")) items[std::stoi(said.substr(2))] = std::stoi(said.substr(5));
      if (said.starts_with("soal: ")) item = std::stoi(said.substr(6));
    }
    if (!game.bySlot) return "jawab_" + std::to_string(item);
    for (const auto& [slot, at] : items)
      if (at == item) return "angka_" + std::to_string(slot);
    ADD_FAILURE() << "no slot carries the item read";
    return "";
  }

  // The answers a child sees now, in drawing order.
  std::vector<engine::Node*> answers() {
    std::vector<engine::Node*> shown;
    for (auto* node : testing_support::allOfType<engine::Button>(h.scene())) {
      if (!carriesAnAnswer(*node) || !node->isVisibleInTree() || node->displayedOpacity() == 0)
        continue;
      const engine::Vec2 c = onScreen(*node).centre();
      if (c.y > 0 && c.y < h.director().visibleSize().height) shown.push_back(node);
    }
    return shown;
  }

  std::vector<engine::Sprite*> glowsShown() {
    std::vector<engine::Sprite*> shown;
    for (auto* node : testing_support::allShowing(screen(), game.glow))
      if (node->isVisibleInTree() && node->displayedOpacity() > 0)
        shown.push_back(dynamic_cast<engine::Sprite*>(node));
    return shown;
  }

  // A wrong answer not judged yet that a touch at its centre reaches, with a right one in
  // sight; a rising one in the lower half of the screen, so that it stays in sight a while.
  // nullptr when there is none yet.
  engine::Node* wrongToTouch() {
    const std::string right = rightName();
    const auto all = answers();
    if (std::none_of(all.begin(), all.end(), [&](auto* a) { return a->name() == right; }))
      return nullptr;
    const float half = h.director().visibleSize().height / 2;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i]->name() == right || isMarked(*all[i])) continue;
      if (!game.standStill && onScreen(*all[i]).centre().y > half) continue;
      const engine::Vec2 c = onScreen(*all[i]).centre();
      const bool covered = std::any_of(all.begin() + static_cast<long>(i) + 1, all.end(),
                                       [&](auto* above) { return onScreen(*above).contains(c); });
      if (!covered) return all[i];
    }
    return nullptr;
  }

  // Plays to the first moment a wrong answer can be touched; nullptr when none came.
  engine::Node* waitForAWrongAnswer() {
    h.waitUntil(game.answerAt);
    for (int frame = 0; frame < 60 * 20; ++frame, h.wait(kFrame))
      if (auto* wrong = wrongToTouch()) return wrong;
    return nullptr;
  }

  // The voice of the item the last drawing read (the floating bubbles': their first question).
  std::string voiceAsked() {
    std::string voice;
    for (const auto& line : h.lines("log")) {
      const auto at = line.find("\"url sound: ");
      if (at != std::string::npos) voice = line.substr(at + 12, line.size() - at - 13);
    }
    return "sound/juz1/" + voice + ".mp3";
  }

  // The wrong marks shown, each on the answer that carries it.
  std::vector<std::pair<engine::Node*, engine::Node*>> marksShown() {
    std::vector<std::pair<engine::Node*, engine::Node*>> shown;
    for (auto* mark : testing_support::allShowing(h.scene(), answer_marks::kWrongMark)) {
      engine::Node* answer = mark->parent();
      if (!answer || !carriesAnAnswer(*answer) || !mark->isVisibleInTree() ||
          mark->displayedOpacity() == 0 || mark->scale() < 0.05f)
        continue;
      shown.emplace_back(mark, answer);
    }
    return shown;
  }

  // The pictures the game shows on its playfield after an answer, grown and in sight: the
  // praise, the try-again cloud, a cross of its own.
  std::vector<engine::Node*> feedbackShown() {
    std::vector<engine::Node*> shown;
    for (const auto& child : screen().children()) {
      const std::string picture = child->currentPicture();
      if ((picture.starts_with("bermain/benar") || picture == kCloud ||
           picture == answer_marks::kWrongMark) &&
          child->isVisible() && child->displayedOpacity() > 0 && child->scale() > 0.05f)
        shown.push_back(child.get());
    }
    return shown;
  }

  // The voices of every question drawn so far, in order.
  std::vector<std::string> draws() {
    std::vector<std::string> voices;
    for (const auto& line : h.lines("log")) {
      const auto at = line.find("\"url sound: ");
      if (at != std::string::npos)
        voices.push_back("sound/juz1/" + line.substr(at + 12, line.size() - at - 13) + ".mp3");
    }
    return voices;
  }
  // Touches the right answer, all three bubbles of it in the grid; a touch the game does not
  // take yet does nothing.
  void touchRight() {
    for (int n = 0; n < (game.number == 4 ? 3 : 1); ++n) h.runner.tapNode(rightName());
  }

  // The countdown's text; "" in a game without one.
  std::string countdown() {
    for (auto* box : testing_support::allShowing(h.scene(), "bermain/box_top.png"))
      if (!box->children().empty() && box->children()[0]->currentPicture() == "bermain/t_time.png")
        for (const auto& child : box->children())
          if (const auto* label = dynamic_cast<const engine::Label*>(child.get()))
            return label->string();
    return "";
  }
};

// How near a pixel of the drawn frame is to the glow's green (#22c433), from 0 (far) up: the
// glow shows as a move toward it, over the sky, the clouds and the green hills alike.
int greenness(SDL_Surface* s, engine::Vec2 at) {
  const int x = static_cast<int>(at.x), y = s->h - 1 - static_cast<int>(at.y);
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  Uint32 pixel = 0;
  std::memcpy(&pixel, static_cast<const char*>(s->pixels) + y * s->pitch + x * 4, 4);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, s->format, &r, &g, &b);
  return 3 * 255 - (std::abs(r - 0x22) + std::abs(g - 0xc4) + std::abs(b - 0x33));
}

// Points where an answer's glow shines: just outside it left and right, level with the middle
// of its body; and, for a wide bubble in a grid whose rows stand close, in the clear edge of its
// picture under and over its round body.
std::vector<engine::Vec2> aroundTheBody(const ScreenRect& body) {
  const engine::Vec2 c = body.centre();
  // Past the pale line that hugs the edge, inside the green rings.
  constexpr float kOutside = 6;
  return {{body.left - kOutside, c.y},
          {body.right + kOutside, c.y},
          {c.x, body.bottom - kOutside},
          {c.x, body.top + kOutside}};
}

class CorrectiveFeedback : public testing::TestWithParam<GameCase> {};

// Updated: the touched answer was covered by the try-again cloud (quick answers, bubble grid)
// or burst, leaving its cross behind (floating bubbles); it now stays in sight, marked.
TEST_P(CorrectiveFeedback, AfterAWrongAnswerTheTouchedOneStaysMarkedAndTheRightOneGlows) {
  const GameCase& game = GetParam();
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g(game, seed);
    engine::Node* wrong = g.waitForAWrongAnswer();
    ASSERT_NE(wrong, nullptr) << "no wrong answer to touch";
    const std::string right = g.rightName();
    const Look touchedBefore = lookOf(*wrong);
    std::map<const engine::Node*, Look> before;
    for (auto* answer : g.answers())
      if (answer != wrong) before[answer] = lookOf(*answer);
    ASSERT_TRUE(g.glowsShown().empty()) << "a glow before any answer";
    ASSERT_TRUE(g.marksShown().empty()) << "a mark before any answer";

    g.h.tap(*wrong);
    g.h.wait(kLookAfter);

    // The touched answer is in sight where it was, its syllables red, and carries one cross.
    const auto shown = g.answers();
    ASSERT_NE(std::find(shown.begin(), shown.end(), wrong), shown.end()) << "the touched answer";
    const Look touched = lookOf(*wrong);
    if (game.standStill) {
      EXPECT_EQ(touched.position, touchedBefore.position);
      EXPECT_EQ(touched.scale, touchedBefore.scale);
    }
    EXPECT_EQ(touched.opacity, 255);
    ASSERT_EQ(touched.pieces.size(), 3u);
    for (const auto& piece : touched.pieces) EXPECT_TRUE(piece.ends_with(" 255,0,0")) << piece;
    const auto marks = g.marksShown();
    ASSERT_EQ(marks.size(), 1u) << "the touched answer is marked once";
    EXPECT_EQ(marks[0].second, wrong);
    EXPECT_TRUE(onScreen(*wrong).contains(onScreen(*marks[0].first).centre()))
        << "the cross is on it";

    // Every right answer in sight glows around its body; no other answer does.
    const auto glows = g.glowsShown();
    int rightShown = 0;
    for (auto* answer : g.answers()) {
      const ScreenRect body = onScreen(*answer, game.body);
      const auto around = std::count_if(glows.begin(), glows.end(), [&](auto* glow) {
        const ScreenRect rect = onScreen(*glow);
        const engine::Vec2 c = rect.centre(), b = body.centre();
        return std::abs(c.x - b.x) < 2 && std::abs(c.y - b.y) < 2 &&
               rect.right - rect.left > body.right - body.left;
      });
      const bool isRight = answer->name() == right;
      rightShown += isRight;
      EXPECT_EQ(around, isRight ? 1 : 0) << answer->name() << (isRight ? " glows" : " is right");
    }
    EXPECT_GE(rightShown, 1);
    EXPECT_EQ(glows.size(), static_cast<std::size_t>(rightShown)) << "a glow around nothing";

    // The other answers are as they were.
    if (game.standStill)
      for (const auto& [answer, look] : before) {
        EXPECT_EQ(lookOf(*answer), look) << answer->name() << " changed";
      }

    // The renderer draws the glow green beside each right answer, on top of what is behind.
    engine::sdl::SoftwareFrame frame({1280, 768}, g.h.runner.assets(), g.h.runner.events());
    ASSERT_TRUE(frame.valid());
    frame.draw(g.h.director());
    // At two places around each at least: a wide bubble in the grid glows most under and over
    // its body, where its neighbours leave room.
    std::vector<std::vector<engine::Vec2>> around;
    std::vector<std::vector<int>> glowing;
    for (auto* answer : g.answers())
      if (answer->name() == right) {
        around.push_back(aroundTheBody(onScreen(*answer, game.body)));
        glowing.emplace_back();
        for (const auto at : around.back())
          glowing.back().push_back(greenness(frame.surface(), at));
      }
    for (auto* glow : glows) glow->setVisible(false);
    frame.draw(g.h.director());
    for (std::size_t a = 0; a < around.size(); ++a) {
      std::vector<bool> green;
      for (std::size_t k = 0; k < around[a].size(); ++k)
        green.push_back(glowing[a][k] - greenness(frame.surface(), around[a][k]) > 40);
      EXPECT_GE(std::count(green.begin(), green.end(), true), 2)
          << "no green glow drawn around " << around[a][0].x << ", " << around[a][0].y;
    }
  }
}

// Every frame of a correction, at every screen size: each cross stays on its own answer, and the
// try-again cloud and every other picture of the feedback stand clear of every answer, the
// bubbles rising through the place too.
TEST_P(CorrectiveFeedback, NoMarkEverCoversAnotherAnswer) {
  const GameCase& game = GetParam();
  for (const engine::Size size : kFrames) {
    SCOPED_TRACE(testing_support::sizeName(size));
    Game g(game, 2, size);
    engine::Node* wrong = g.waitForAWrongAnswer();
    ASSERT_NE(wrong, nullptr) << "no wrong answer to touch";
    g.h.tap(*wrong);
    bool cloudSeen = false;
    for (double t = 0; t < kReadingEnd + 0.2; t += kFrame, g.h.wait(kFrame)) {
      // A cross stands on its answer; where it stands out of it, it stands clear of the others.
      for (const auto& [mark, answer] : g.marksShown()) {
        EXPECT_EQ(answer, wrong) << "a cross on an answer not touched";
        const ScreenRect cross = onScreen(*mark);
        EXPECT_TRUE(onScreen(*answer).contains(cross.centre())) << "a cross off its answer";
        if (onScreen(*answer).contains(cross)) continue;
        for (auto* other : g.answers()) {
          if (other == answer) continue;
          EXPECT_FALSE(cross.overlaps(onScreen(*other))) << "the cross over " << other->name();
        }
      }
      for (auto* picture : g.feedbackShown()) {
        cloudSeen = cloudSeen || picture->currentPicture() == kCloud;
        for (auto* answer : g.answers())
          EXPECT_FALSE(onScreen(*picture).overlaps(onScreen(*answer)))
              << picture->currentPicture() << " over " << answer->name() << " at +" << t;
      }
      if (HasFailure()) return;
    }
    EXPECT_EQ(cloudSeen, game.cloud) << "the try-again cloud";
  }
}

// The event log of a correction: the try-again voice at the touch, the right answer's reading
// as it ends, and the countdown of a timed game standing still while the reading is heard.
TEST_P(CorrectiveFeedback, TheRightAnswerIsReadAfterTheTryAgainVoice) {
  const GameCase& game = GetParam();
  Game g(game, 3);
  engine::Node* wrong = g.waitForAWrongAnswer();
  ASSERT_NE(wrong, nullptr) << "no wrong answer to touch";
  const std::string reading = g.voiceAsked();
  g.h.tap(*wrong);
  const double touched = g.h.now();

  struct Moment {
    double after;
    bool glowing;
    bool countdownStill;  // the same countdown text as the moment before
  };
  const Moment moments[] = {
      {kReadingAt - 0.8, true, false},   {kReadingAt + 2 * kFrame, true, false},
      {kReadingAt + 0.8, true, true},    {kReadingEnd - 2 * kFrame, true, true},
      {kReadingEnd + 1.2, false, false},
  };
  std::string countdown = g.countdown();
  for (const auto& m : moments) {
    SCOPED_TRACE("+" + std::to_string(m.after));
    g.h.waitUntil(touched + m.after);
    EXPECT_EQ(!g.glowsShown().empty(), m.glowing) << "the right answer glows";
    if (game.timed) {
      EXPECT_EQ(g.countdown() == countdown, m.countdownStill) << g.countdown();
      countdown = g.countdown();
    }
  }

  // Heard from the touch on: what the touch itself sounds, the try-again voice, and then,
  // as that ends and nothing else, the reading of the item asked.
  std::vector<std::string> heard;
  for (const auto& e : g.h.effects(touched))
    if (std::stod(e) < touched + kReadingEnd) heard.push_back(e);
  const auto tryAgain = std::find(heard.begin(), heard.end(), stamp(touched) + " sound/salah.mp3");
  ASSERT_NE(tryAgain, heard.end()) << "the try-again voice at the touch";
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), stamp(touched + kReadingAt) + " " + reading);
  for (auto e = tryAgain + 1; e + 1 < heard.end(); ++e)
    EXPECT_EQ(e->substr(0, e->find(' ')), stamp(touched)) << "heard between: " << *e;
}

TEST_P(CorrectiveFeedback, AfterARightAnswerNothingGlows) {
  const GameCase& game = GetParam();
  Game g(game, 1);
  ASSERT_NE(g.waitForAWrongAnswer(), nullptr);
  // Every right answer in sight: the grid's question is answered by its third right bubble.
  const std::string right = g.rightName();
  for (auto* answer : g.answers())
    if (answer->name() == right) {
      g.h.tap(*answer);
      if (game.number != 4) break;
    }
  for (int frame = 0; frame < 60 * 2; ++frame) {
    g.h.wait(kFrame);
    EXPECT_TRUE(g.glowsShown().empty()) << "a glow after a right answer";
  }
}

// After a right answer the praise word is what the child hears: the star chime rings under it,
// not over it, in every game.
TEST_P(CorrectiveFeedback, APraiseWordIsHeardAboveItsStarChime) {
  Game g(GetParam(), 1);
  g.h.waitUntil(GetParam().answerAt);
  const auto chimes = [&] { return g.h.lines("effect", 0); };
  const auto hasChime = [&] {
    for (const auto& line : chimes())
      if (line.find("sound/star.mp3") != std::string::npos) return true;
    return false;
  };
  // Every right answer in reach, touched in turn: the bubble grid praises its third one.
  for (int frame = 0; frame < 60 * 20 && !hasChime(); ++frame, g.h.wait(kFrame))
    for (auto* answer : g.answers())
      if (answer->name() == g.rightName() && !isMarked(*answer)) {
        g.h.tap(*answer);
        break;
      }
  std::string chime, word;
  for (const auto& line : chimes()) {
    if (line.find("sound/star.mp3") != std::string::npos && chime.empty()) chime = line;
    if (line.find("sound/benar") != std::string::npos && word.empty()) word = line;
  }
  ASSERT_FALSE(chime.empty()) << "no right answer was praised";
  ASSERT_FALSE(word.empty());
  EXPECT_EQ(chime.substr(0, chime.find(' ')), word.substr(0, word.find(' '))) << chime;
  EXPECT_TRUE(chime.ends_with("gain=0.35")) << chime;
  EXPECT_TRUE(word.ends_with("gain=1.0")) << word;
}

INSTANTIATE_TEST_SUITE_P(FourGames, CorrectiveFeedback, testing::ValuesIn(kGames),
                         [](const auto& info) {
                           return "Play" + std::to_string(info.param.number);
                         });

}  // namespace

namespace {

// The first answer given wrong or right at the first moment a wrong one can be touched, every
// later one right: what it missed, and the voices of the three questions drawn after it.
struct AfterTheFirstAnswer {
  std::string missed;
  std::vector<std::string> next;
};

AfterTheFirstAnswer playFirstAnswer(const GameCase& game, unsigned seed, bool smartPractice,
                                    bool wrongFirst) {
  Game g(game, seed, {1280, 768}, smartPractice);
  engine::Node* wrong = g.waitForAWrongAnswer();
  if (!wrong) {
    ADD_FAILURE() << "no wrong answer to touch";
    return {};
  }
  AfterTheFirstAnswer played{g.voiceAsked(), {}};
  const std::size_t before = g.draws().size();
  if (wrongFirst)
    g.h.tap(*wrong);
  else
    g.touchRight();
  for (int frame = 0; frame < 60 * 60 && g.draws().size() < before + 3; ++frame) {
    g.h.wait(kFrame);
    g.touchRight();
  }
  const auto draws = g.draws();
  if (draws.size() < before + 3) ADD_FAILURE() << "three more questions never came";
  for (std::size_t i = before; i < draws.size() && i < before + 3; ++i)
    played.next.push_back(draws[i]);
  return played;
}

// With "Latihan pintar" on, the item of a wrong answer is asked again within the next three
// questions of the games that draw a question after each answer.
TEST(SmartPracticeCorrection, TheItemMissedIsAskedAgainWithinThreeQuestions) {
  for (const GameCase& game : kGames) {
    if (game.number == 3) continue;  // its questions change at fifth pops: see below
    for (unsigned seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE("Play" + std::to_string(game.number) + " seed " + std::to_string(seed));
      const auto played = playFirstAnswer(game, seed, true, true);
      EXPECT_NE(std::find(played.next.begin(), played.next.end(), played.missed), played.next.end())
          << played.missed << " not asked again";
    }
  }
}

// With it off a miss changes no draw: the games whose other chances come from elsewhere draw
// the same questions after a wrong first answer as after a right one.
TEST(SmartPracticeCorrection, WithoutItAMissChangesNoDraw) {
  for (const GameCase& game : kGames) {
    if (game.number != 2 && game.number != 4) continue;  // praise draws on the shared engine
    for (unsigned seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE("Play" + std::to_string(game.number) + " seed " + std::to_string(seed));
      EXPECT_EQ(playFirstAnswer(game, seed, false, true).next,
                playFirstAnswer(game, seed, false, false).next);
    }
  }
}

// The floating bubbles keep asking an item until its fifth pop; with "Latihan pintar" on, a
// question whose fifth pop was a miss is asked again as the next question.
TEST(SmartPracticeCorrection, TheFloatingBubblesAskAnItemMissedAtTheFifthPopAgain) {
  const GameCase& game = kGames[2];
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g(game, seed, {1280, 768}, true);
    auto& play = dynamic_cast<Play3&>(g.screen());
    for (int question = 0; question < 3; ++question) {
      const int asked = play.questionSlot();
      for (int pop = 0; pop < 5; ++pop) {
        engine::Node* wrong = g.waitForAWrongAnswer();
        ASSERT_NE(wrong, nullptr);
        g.h.tap(*wrong);
      }
      const auto newQuestions = [&g] {
        const auto lines = g.h.lines("log");
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
          return line.find("\"soal: angka_") != std::string::npos;
        });
      };
      const auto before = newQuestions();
      for (int frame = 0; frame < 60 * 10 && newQuestions() == before; ++frame) g.h.wait(kFrame);
      ASSERT_EQ(newQuestions(), before + 1) << "question " << question + 2 << " never came";
      EXPECT_EQ(play.questionSlot(), asked) << "question " << question + 2;
    }
  }
}

}  // namespace
