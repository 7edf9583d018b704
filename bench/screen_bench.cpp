// The app's own screens at their busiest, drawn in SDL's software renderer at 1280 x 768 with
// the built assets: the lesson while its syllables pop in over the tile and the strip, and each
// game at the frame that shows the most. Run them together: each game's figure is meant to be
// read against the lesson's of the same run.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/headless/headless_runner.h"
#include "engine/headless/memory_store.h"
#include "engine/sdl/software_frame.h"
#include "shell/app_delegate.h"
#include "shell/app_settings.h"
#include "shell/navigation.h"
#include "shell/screen.h"

namespace {

class ScreenFrame {
 public:
  ScreenFrame() : runner_(out_, kFrameSize, store_, {HIJAIYAH_ASSET_DIR}, random_) {
    settings::load(runner_.settings());
    runner_.director().setDesignResolution(kDesignSize, fitPolicyFor(kFrameSize));
  }

  engine::Director& director() { return runner_.director(); }
  // Runs `scene` for `seconds` of the virtual clock, then draws that frame once so that its
  // pictures and texts are loaded.
  void runFor(engine::ScenePtr scene, double seconds) {
    director().runWithScene(std::move(scene));
    runner_.wait(seconds);
    frame_.draw(director());
  }
  void draw() { frame_.draw(director()); }
  // One frame of the virtual clock.
  void step() { director().step(engine::headless::HeadlessRunner::kFrameTime); }

 private:
  static constexpr engine::Size kFrameSize{1280, 768};
  engine::headless::MemoryStore store_;
  engine::Random random_;
  std::ostringstream out_;
  engine::headless::HeadlessRunner runner_;
  engine::sdl::SoftwareFrame frame_{kFrameSize, runner_.assets(), runner_.events()};
};

void LessonBusyFrame(benchmark::State& state) {
  ScreenFrame s;
  // The tile, the syllables popping in, the strip of items, the panels sliding down.
  s.runFor(lessonScene(s.director(), 0), 1.5);
  for (auto _ : state) s.draw();
}
BENCHMARK(LessonBusyFrame)->Unit(benchmark::kMillisecond);

void QuickAnswerQuizBusyFrame(benchmark::State& state) {
  ScreenFrame s;
  // The countdown has run out: the result panel with its stars drops in over the dimmed three
  // panels and their nine Arabic labels.
  s.runFor(gameScene(s.director(), 1), 89.9);
  for (auto _ : state) s.draw();
}
BENCHMARK(QuickAnswerQuizBusyFrame)->Unit(benchmark::kMillisecond);

void BalloonQuizBusyFrame(benchmark::State& state) {
  ScreenFrame s;
  // Halfway up the first rise (it began at 5.0 s): three balloons with nine Arabic pieces,
  // moving on with every frame drawn.
  s.runFor(gameScene(s.director(), 2), 7.5);
  for (auto _ : state) {
    s.step();
    s.draw();
  }
}
BENCHMARK(BalloonQuizBusyFrame)->Unit(benchmark::kMillisecond);

void FloatingBubbleQuizBusyFrame(benchmark::State& state) {
  ScreenFrame s;
  // Bubbles come every 0.7 s from 5.0 s and rise for 3 to 5 s: by 12 s about eight of them,
  // with three Arabic pieces each, rise on with every frame drawn.
  s.runFor(gameScene(s.director(), 3), 12.0);
  for (auto _ : state) {
    s.step();
    s.draw();
  }
}
BENCHMARK(FloatingBubbleQuizBusyFrame)->Unit(benchmark::kMillisecond);
void BubbleGridQuizBusyFrame(benchmark::State& state) {
  ScreenFrame s;
  // The question has been read: all fifteen bubbles stand grown in the grid with their 45
  // Arabic labels, under the two counters and the corner buttons.
  s.runFor(gameScene(s.director(), 4), 6.0);
  for (auto _ : state) s.draw();
}
BENCHMARK(BubbleGridQuizBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
