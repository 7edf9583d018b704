/*
 * Reads the catalogue, runs the validator over it and lets the caller's predicate decide which
 * problems forbid its use.
 */
#include "learning/open_catalogue.h"

#include "learning/catalogue.h"
#include "shell/read_plist.h"

namespace catalogue {

std::optional<engine::Value> openCatalogue(engine::Assets& assets, engine::Log& log,
                                           const std::string& refusal,
                                           const StopsScreen& stopsScreen,
                                           std::span<const DrawRule> games) {
  auto root = readPlistForScreen(assets, log, kFileName, refusal);
  if (!root) return std::nullopt;
  // A flag instead of an early return, so that one run logs every problem that stops the screen,
  // not just the first.
  bool stopped = false;
  for (const auto& problem : validateCatalogue(*root, games)) {
    if (!stopsScreen(problem)) continue;
    log.printf("%s: %s", refusal.c_str(), problem.format().c_str());
    stopped = true;
  }
  if (stopped) return std::nullopt;
  return root;
}

}  // namespace catalogue
