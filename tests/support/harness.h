// The engine on the virtual clock with a throw-away asset folder and an in-memory store, for
// tests that drive scenes frame by frame and read the event log.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/headless/memory_store.h"
#include "event_lines.h"
#include "fixture_assets.h"

namespace testing_support {

// One frame of the virtual clock.
inline constexpr double kFrame = engine::headless::HeadlessRunner::kFrameTime;

struct Harness {
  explicit Harness(engine::Size frame = {1280, 768})
      : runner(out, frame, store, {files.root()}, random) {}

  engine::Director& director() { return runner.director(); }
  engine::Assets& assets() { return runner.assets(); }

  std::vector<std::string> lines(const std::string& kind) const {
    return linesOf(runner.events(), kind);
  }

  FixtureAssets files;
  engine::headless::MemoryStore store;
  engine::Random random;
  std::ostringstream out;
  engine::headless::HeadlessRunner runner;
};

}  // namespace testing_support
