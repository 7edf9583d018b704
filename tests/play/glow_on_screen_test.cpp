// The green glow around the right answer stays whole on the screen: for the answer nearest the
// right edge, in the quick-answer quiz and the balloons, the glow shines just outside the
// answer and has faded out before the screen's last column. Drawn by the real renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/sdl/software_frame.h"
#include "play/answer_marks.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"

namespace {

using testing_support::AppHarness;

struct GameCase {
  int number;
  double answerAt;    // when the answers stand still, ready to be touched
  engine::Rect body;  // where the glow shines, in the answer's picture; empty: all of it
  const char* glow;
};

const GameCase kGames[] = {
    {1, 6.0, {}, answer_marks::kCardGlow},
    {2, 7.5, {{6, 79}, {344, 392}}, answer_marks::kRoundGlow},
};

// How much greener than red and blue the pixel at `at` (design units) is.
int greenness(SDL_Surface* s, engine::Vec2 at, float pixelsPerUnit, float visibleHeight) {
  const int x = std::clamp(static_cast<int>(at.x * pixelsPerUnit), 0, s->w - 1);
  const int y = std::clamp(static_cast<int>((visibleHeight - at.y) * pixelsPerUnit), 0, s->h - 1);
  Uint32 pixel = 0;
  std::memcpy(&pixel, static_cast<const char*>(s->pixels) + y * s->pitch + x * 4, 4);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, s->format, &r, &g, &b);
  return g - std::max(r, b);
}

// The item read aloud, as the last drawing logged it ("soal: N ...").
std::string rightName(AppHarness& h) {
  int item = -1;
  for (const auto& line : h.lines("log")) {
    const std::string said = line.substr(line.find('"') + 1);
    if (said.starts_with("soal: ")) item = std::stoi(said.substr(6));
  }
  return "jawab_" + std::to_string(item);
}

TEST(GlowOnScreen, TheRightAnswerNearestTheRightEdgeKeepsItsWholeGlowOnTheScreen) {
  for (const GameCase& game : kGames) {
    for (const engine::Size frame : {engine::Size{1280, 768}, engine::Size{1024, 768}}) {
      int looked = 0;
      for (unsigned seed = 1; seed <= 12 && looked == 0; ++seed) {
        SCOPED_TRACE("Play" + std::to_string(game.number) + " " +
                     std::to_string(static_cast<int>(frame.width)) + " seed " +
                     std::to_string(seed));
        AppHarness h(frame);
        h.random.seed(seed);
        h.start(gameScene(h.director(), game.number));
        h.waitUntil(game.answerAt);
        std::vector<engine::Node*> answers;
        for (auto* node : testing_support::allOfType<engine::Button>(h.scene()))
          if (node->name().starts_with("jawab_") && node->isVisibleInTree())
            answers.push_back(node);
        ASSERT_GE(answers.size(), 2u);
        const auto rightmost =
            *std::max_element(answers.begin(), answers.end(), [](auto* a, auto* b) {
              return a->convertToWorldSpace({0, 0}).x < b->convertToWorldSpace({0, 0}).x;
            });
        if (rightmost->name() != rightName(h)) continue;
        ++looked;
        engine::Node* wrong = answers.front() == rightmost ? answers.back() : answers.front();
        const engine::Size s = wrong->contentSize();
        h.runner.tap(wrong->convertToWorldSpace({s.width / 2, s.height / 2}));
        h.wait(0.7);

        const engine::Size visible = h.director().visibleSize();
        const float perUnit = frame.width / visible.width;
        engine::sdl::SoftwareFrame drawn(frame, h.runner.assets(), h.runner.events());
        ASSERT_TRUE(drawn.valid());
        engine::Rect body = game.body;
        if (body.size.width <= 0) body = {{0, 0}, rightmost->contentSize()};
        const engine::Vec2 right = rightmost->convertToWorldSpace(
            {body.origin.x + body.size.width, body.origin.y + body.size.height / 2});
        const engine::Vec2 beside{right.x + 6, right.y};
        const engine::Vec2 edge{visible.width - 0.5f, right.y};
        drawn.draw(h.director());
        const int besideLit = greenness(drawn.surface(), beside, perUnit, visible.height);
        const int edgeLit = greenness(drawn.surface(), edge, perUnit, visible.height);
        for (auto* glow : testing_support::allShowing(h.screen(), game.glow))
          glow->setVisible(false);
        drawn.draw(h.director());
        EXPECT_GT(besideLit - greenness(drawn.surface(), beside, perUnit, visible.height), 40)
            << "no glow beside the answer";
        EXPECT_LE(edgeLit - greenness(drawn.surface(), edge, perUnit, visible.height), 4)
            << "the glow runs into the screen's edge";
      }
      EXPECT_EQ(looked, 1) << "no seed put the right answer nearest the right edge";
    }
  }
}

}  // namespace
