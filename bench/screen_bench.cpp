// The app's own screens from their start, frame by frame as the window steps them, in SDL's
// software renderer with the built assets, at 1280 x 768 and 2400 x 1080: the main menu, the
// lesson in automatic mode, the four games and the report. Each frame is drawn as the window
// draws it (only when it differs from the one before, only the area that changed, from kept
// copies), and then the same frame's draw calls are made again straight through SDL, as a plain
// SDL program would make them: the reference, measured on the same frames in the same run.
//
// Pictures are decoded ahead as in the window: a frame that shows one still being decoded is
// not drawn, and the next is drawn once they are all decoded (at most a frame's time later).
// The time is the app's drawing per frame; the counters give the plain SDL replay of the same
// frames (plain_ms), the ratio, the screen's first frame drawn (first_ms), its slowest frame
// (worst_ms), how many frames took longer than a frame at 60 a second (over_16ms) and how many
// waited on their pictures (waited).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>

#include "engine/headless/headless_runner.h"
#include "engine/headless/memory_store.h"
#include "engine/sdl/software_frame.h"
#include "shell/app_delegate.h"
#include "shell/app_settings.h"
#include "shell/navigation.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameTime = engine::headless::HeadlessRunner::kFrameTime;
constexpr int kFrames = 720;  // twelve seconds of each screen from its start
constexpr double kFrameBudgetMs = 1000.0 / 60;

struct Screen {
  const char* name;
  std::function<engine::ScenePtr(engine::Director&)> open;
  // Done on the given frame of the run: the lesson's automatic button is touched once it has
  // come in.
  int touchFrame = -1;
  const char* touch = nullptr;
};

const Screen kScreens[] = {
    {"MainMenu", mainMenuScene},
    {"LessonAutomatic", [](engine::Director& d) { return lessonScene(d, 0, 0); }, 90,
     "belajar/b_otomatis1.png"},
    {"QuickAnswerQuiz", [](engine::Director& d) { return gameScene(d, 1); }},
    {"BalloonQuiz", [](engine::Director& d) { return gameScene(d, 2); }},
    {"FloatingBubbleQuiz", [](engine::Director& d) { return gameScene(d, 3); }},
    {"BubbleGridQuiz", [](engine::Director& d) { return gameScene(d, 4); }},
    {"Report", progressReportScene},
};

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class ScreenRun {
 public:
  explicit ScreenRun(engine::Size frameSize)
      : runner_(out_, frameSize, store_, {HIJAIYAH_ASSET_DIR}, random_),
        frame_(frameSize, runner_.assets(), runner_.events()) {
    settings::load(runner_.settings());
    director().setDesignResolution({1280, 768}, fitPolicyFor(frameSize));
    frame_.renderer().decodeAhead();
  }

  engine::Director& director() { return runner_.director(); }
  engine::sdl::SdlRenderer& renderer() { return frame_.renderer(); }
  engine::headless::HeadlessRunner& runner() { return runner_; }
  // The frame drawn as the window draws it; its time in ms.
  double drawAsTheWindowDoes() {
    const auto start = Clock::now();
    frame_.drawChanges(director());
    return msSince(start);
  }
  // The same frame's draw calls made again as a plain SDL program makes them; the time in ms.
  double drawAsAPlainProgram() {
    const auto start = Clock::now();
    frame_.renderer().shownFrame().replayAsAsked(frame_.target());
    SDL_RenderFlush(frame_.target());
    return msSince(start);
  }

 private:
  engine::headless::MemoryStore store_;
  engine::Random random_;
  std::ostringstream out_;
  engine::headless::HeadlessRunner runner_;
  engine::sdl::SoftwareFrame frame_;
};

void ScreenFromItsStart(benchmark::State& state, const Screen& screen) {
  const engine::Size size{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
  ScreenRun run(size);
  run.director().runWithScene(screen.open(run.director()));
  double plain = 0, app = 0, first = -1, worst = 0;
  int frame = 0, drawnFrames = 0, over = 0, waited = 0;
  for (auto _ : state) {
    if (frame == screen.touchFrame) run.runner().tapNode(screen.touch);
    if (frame > 0) run.director().step(kFrameTime);
    const double drawn = run.drawAsTheWindowDoes();
    state.SetIterationTime(drawn / 1000);
    app += drawn;
    worst = std::max(worst, drawn);
    over += drawn > kFrameBudgetMs ? 1 : 0;
    ++frame;
    if (run.renderer().waitingForPictures()) {
      ++waited;
      run.renderer().waitForPictures((kFrameBudgetMs - drawn) / 1000);
      continue;
    }
    if (first < 0) first = drawn;
    plain += run.drawAsAPlainProgram();
    ++drawnFrames;
  }
  state.counters["plain_ms"] = plain / std::max(1, drawnFrames);
  state.counters["ratio"] = plain > 0 ? app / plain : 0;
  state.counters["first_ms"] = first;
  state.counters["worst_ms"] = worst;
  state.counters["over_16ms"] = over;
  state.counters["waited"] = waited;
}

int registerScreens() {
  for (const Screen& screen : kScreens)
    benchmark::RegisterBenchmark((std::string("Screen/") + screen.name).c_str(),
                                 [&screen](benchmark::State& s) { ScreenFromItsStart(s, screen); })
        ->Args({1280, 768})
        ->Args({2400, 1080})
        ->Iterations(kFrames)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  return 0;
}
[[maybe_unused]] const int registered = registerScreens();

}  // namespace
