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

// The event lines of one kind, as "TIME FIELDS".
inline std::vector<std::string> linesOf(const engine::headless::HeadlessRunner& runner,
                                        const std::string& kind) {
  std::vector<std::string> found;
  for (const auto& e : runner.events().events())
    if (e.kind == kind) found.push_back(e.line().substr(0, e.line().find(' ')) + " " + e.fields);
  return found;
}

struct Harness {
  explicit Harness(engine::Size frame = {1280, 768})
      : runner(out, frame, store, {files.root()}, random) {}

  engine::Director& director() { return runner.director(); }
  engine::Assets& assets() { return runner.assets(); }

  std::vector<std::string> lines(const std::string& kind) const { return linesOf(runner, kind); }

  FixtureAssets files;
  engine::headless::MemoryStore store;
  engine::Random random;
  std::ostringstream out;
  engine::headless::HeadlessRunner runner;
};

}  // namespace testing_support
