// The engine on the virtual clock with a throw-away asset folder and an in-memory store, for
// tests that drive scenes frame by frame and read the event log.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/headless/memory_store.h"
#include "fixture_assets.h"

namespace testing_support {

struct Harness {
  explicit Harness(engine::Size frame = {1280, 768})
      : runner(out, frame, store, {files.root()}, random) {}

  engine::Director& director() { return runner.director(); }
  engine::Assets& assets() { return runner.assets(); }

  // The event lines of one kind, as "TIME FIELDS".
  std::vector<std::string> lines(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& e : runner.events().events())
      if (e.kind == kind) out.push_back(e.line().substr(0, e.line().find(' ')) + " " + e.fields);
    return out;
  }

  FixtureAssets files;
  engine::headless::MemoryStore store;
  engine::Random random;
  std::ostringstream out;
  engine::headless::HeadlessRunner runner;
};

}  // namespace testing_support
