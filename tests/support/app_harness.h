// The whole app on the virtual clock with the built asset tree, an in-memory store and the
// default settings: what screen tests drive. The process-wide variables start fresh.
#pragma once

#include <string>
#include <vector>

#include "harness.h"
#include "shell/app_delegate.h"
#include "shell/app_settings.h"
#include "shell/globals.h"
#include "shell/helper.h"
#include "shell/screen.h"

namespace testing_support {

struct AppHarness {
  explicit AppHarness(engine::Size frame = {1280, 768})
      : runner(out, frame, store, {HIJAIYAH_ASSET_DIR}, random) {
    settings::load(runner.settings());
    _Helper::KLIKBUTTON = 1;
    bab = sub_bab = opsiCostum = 0;
    director().setDesignResolution(kDesignSize, fitPolicyFor(frame));
  }

  engine::Director& director() { return runner.director(); }

  // Runs a scene as the first one, as the splash would hand it over.
  void start(engine::ScenePtr scene) { director().runWithScene(std::move(scene)); }
  void wait(double seconds) { runner.wait(seconds); }
  // Taps the n-th touchable node showing `picture`; fails the test when there is none.
  void tap(const std::string& picture, int n = 1) {
    ASSERT_TRUE(runner.tapNode(picture, n)) << "nothing touchable shows " << picture;
  }

  // Event lines of one kind as "TIME FIELDS", e.g. "1.700 sound/subjudul2.mp3 loop=0 ...".
  std::vector<std::string> lines(const std::string& kind) const { return linesOf(runner, kind); }
  // Whole event lines, "TIME KIND FIELDS", from the first one at or after `from` seconds.
  std::vector<std::string> log(double from = 0) const {
    std::vector<std::string> found;
    for (const auto& e : runner.events().events())
      if (e.time + 1e-9 >= from) found.push_back(e.line());
    return found;
  }

  engine::headless::MemoryStore store;
  engine::Random random;
  std::ostringstream out;
  engine::headless::HeadlessRunner runner;
};

}  // namespace testing_support
