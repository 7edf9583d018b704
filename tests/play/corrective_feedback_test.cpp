// What a child sees 0.7 s after a wrong answer in each game: the right answer glowing green
// where it stands, the touched one marked, and every other answer as it was; after a right
// answer no glow. Read from the scene graph and from the pixels the real renderer draws.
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
#include "play/play3.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"

namespace {

using testing_support::AppHarness;
constexpr double kFrame = 1.0 / 60;
constexpr double kLookAfter = 0.7;

struct GameCase {
  int number;
  // When the answers can be touched and stand where the child sees them.
  double answerAt;
  // Answers named after their slot ("angka_<slot>") rather than their item ("jawab_<item>").
  bool bySlot;
  const char* glow;
  const char* wrongMark;
  // The round body of the answer's picture, where its glow shines; empty: the whole picture.
  engine::Rect body;
  // Whether the answers stay where they are while the feedback runs (the rising bubbles do not).
  bool standStill;
};

const GameCase kGames[] = {
    {1, 6.0, false, answer_marks::kCardGlow, "bermain/salah.png", {}, true},
    {2, 7.5, false, answer_marks::kRoundGlow, "bermain/j_false.png", {{6, 79}, {344, 392}}, true},
    {3, 6.0, true, answer_marks::kRoundGlow, "bermain/j_false.png", {}, false},
    {4, 6.0, true, answer_marks::kRoundGlow, "bermain/salah.png", {}, true},
};

void PrintTo(const GameCase& game, std::ostream* out) {
  *out << "Play" << game.number;
}

struct ScreenRect {
  float left, bottom, right, top;
  engine::Vec2 centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
  bool contains(engine::Vec2 p) const {
    return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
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

  Game(const GameCase& g, unsigned seed) : game(g) {
    h.random.seed(seed);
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

  // A wrong answer that a touch at its centre reaches, with a right one in sight; nullptr
  // when there is none yet.
  engine::Node* wrongToTouch() {
    const std::string right = rightName();
    const auto all = answers();
    if (std::none_of(all.begin(), all.end(), [&](auto* a) { return a->name() == right; }))
      return nullptr;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i]->name() == right) continue;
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
};

// How much greener than red and blue a pixel of the drawn frame is.
int greenness(SDL_Surface* s, engine::Vec2 at) {
  const int x = static_cast<int>(at.x), y = s->h - 1 - static_cast<int>(at.y);
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  Uint32 pixel = 0;
  std::memcpy(&pixel, static_cast<const char*>(s->pixels) + y * s->pitch + x * 4, 4);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, s->format, &r, &g, &b);
  return g - std::max(r, b);
}

// Points just outside the left and the right edge of an answer's body, where its glow shines.
std::vector<engine::Vec2> besideTheBody(const ScreenRect& body) {
  const float y = (body.bottom + body.top) / 2, outside = 10;
  return {{body.left - outside, y}, {body.right + outside, y}};
}

class CorrectiveFeedback : public testing::TestWithParam<GameCase> {};

TEST_P(CorrectiveFeedback, AfterAWrongAnswerTheRightOneGlowsAndTheTouchedOneIsMarked) {
  const GameCase& game = GetParam();
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g(game, seed);
    engine::Node* wrong = g.waitForAWrongAnswer();
    ASSERT_NE(wrong, nullptr) << "no wrong answer to touch";
    const std::string right = g.rightName();
    const ScreenRect touched = onScreen(*wrong);
    std::map<const engine::Node*, Look> before;
    for (auto* answer : g.answers())
      if (answer != wrong) before[answer] = lookOf(*answer);
    ASSERT_TRUE(g.glowsShown().empty()) << "a glow before any answer";

    g.h.tap(*wrong);
    g.h.wait(kLookAfter);

    // The touched answer is marked where it was touched.
    int marks = 0;
    for (const auto& child : g.screen().children())
      if (child->currentPicture() == game.wrongMark && child->isVisible() &&
          child->displayedOpacity() > 0 && child->scale() > 0.05f) {
        ++marks;
        EXPECT_TRUE(touched.contains(onScreen(*child).centre())) << "the mark is off the answer";
      }
    EXPECT_EQ(marks, 1) << "the touched answer is marked once";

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
    std::vector<std::pair<engine::Vec2, int>> samples;
    for (auto* answer : g.answers())
      if (answer->name() == right)
        for (const auto at : besideTheBody(onScreen(*answer, game.body)))
          samples.emplace_back(at, greenness(frame.surface(), at));
    for (auto* glow : glows) glow->setVisible(false);
    frame.draw(g.h.director());
    for (const auto& [at, glowing] : samples)
      EXPECT_GT(glowing - greenness(frame.surface(), at), 40)
          << "no green glow drawn at " << at.x << ", " << at.y;
  }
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

INSTANTIATE_TEST_SUITE_P(FourGames, CorrectiveFeedback, testing::ValuesIn(kGames),
                         [](const auto& info) {
                           return "Play" + std::to_string(info.param.number);
                         });

}  // namespace
