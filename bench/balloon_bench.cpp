// The balloon quiz's busiest frame in SDL's software renderer at 1280 x 768, drawn from the
// real screen and the built asset tree: the background, the counter boxes and buttons, and
// three balloons with their nine Arabic pieces, all on screen halfway up their rise. Each
// frame moves the balloons on, as the rise does; run it beside BusyFrameInSoftware (the
// lesson's busy frame) to compare.
#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/headless/memory_store.h"
#include "engine/sdl/software_frame.h"
#include "play/play2.h"
#include "shell/app_delegate.h"
#include "shell/app_settings.h"

namespace {

void collectBalloons(engine::Node& node, std::vector<engine::Node*>& found) {
  if (node.currentPicture() == "bermain/balon.png") found.push_back(&node);
  for (const auto& child : node.children()) collectBalloons(*child, found);
}

void BalloonFrameInSoftware(benchmark::State& state) {
  const engine::Size frameSize{1280, 768};
  std::ostringstream out;
  engine::headless::MemoryStore store;
  engine::Random random;
  engine::headless::HeadlessRunner runner(out, frameSize, store, {HIJAIYAH_ASSET_DIR}, random);
  settings::load(runner.settings());
  auto& director = runner.director();
  director.setDesignResolution(kDesignSize, fitPolicyFor(frameSize));
  director.runWithScene(Play2::createScene(director));
  runner.wait(7.5);  // the first rise began at 5.0 s: halfway up now

  std::vector<engine::Node*> balloons;
  collectBalloons(*director.runningScene(), balloons);
  if (balloons.size() != 3) state.SkipWithError("the balloons are not on screen");
  const float halfway = balloons.empty() ? 0 : balloons[0]->position().y;

  engine::sdl::SoftwareFrame frame(frameSize, runner.assets(), runner.events());
  frame.draw(director);  // loads the pictures and renders the pieces once
  int n = 0;
  for (auto _ : state) {
    // Up by one frame's rise (about 6 units), back down after a second.
    const float y = halfway + static_cast<float>(n++ % 60) * 6.0f - 180.0f;
    for (auto* balloon : balloons) balloon->setPositionY(y);
    frame.draw(director);
  }
}
BENCHMARK(BalloonFrameInSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
