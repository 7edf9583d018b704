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
  // Assets are looked up in the throw-away folder, then in `moreAssetRoots`.
  explicit Harness(engine::Size frame = {1280, 768},
                   const std::vector<std::string>& moreAssetRoots = {})
      : runner(out, frame, store, assetRoots(moreAssetRoots), random) {}

  engine::Director& director() { return runner.director(); }
  engine::Assets& assets() { return runner.assets(); }

  // Event lines of one kind as "TIME FIELDS", e.g. "1.700 sound/subjudul2.mp3 loop=0 ...",
  // from `from` seconds on.
  std::vector<std::string> lines(const std::string& kind, double from = 0) const {
    return linesOf(runner.events(), kind, from);
  }

  // The music lines that play, stop, pause or resume it, without the volume changes that
  // lower it under voices.
  std::vector<std::string> musicPlayback(double from = 0) const {
    std::vector<std::string> found;
    for (const auto& line : lines("music", from))
      if (line.find(" volume ") == std::string::npos) found.push_back(line);
    return found;
  }

  FixtureAssets files;
  engine::headless::MemoryStore store;
  engine::Random random;
  std::ostringstream out;
  engine::headless::HeadlessRunner runner;

 private:
  std::vector<std::string> assetRoots(const std::vector<std::string>& more) const {
    std::vector<std::string> roots{files.root()};
    roots.insert(roots.end(), more.begin(), more.end());
    return roots;
  }
};

}  // namespace testing_support
