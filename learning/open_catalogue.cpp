/*
 * Reading and checking the catalogue are separate steps: readCatalogue only parses the plist,
 * volumeOpens validates a parsed root and narrows the problems to one volume, and openVolume
 * chains the two. The caller's predicate picks which of the remaining problems refuse the screen.
 */
#include "learning/open_catalogue.h"

#include "learning/catalogue.h"
#include "shell/read_plist.h"

namespace catalogue {

namespace {

bool logStops(const std::vector<CatalogueProblem>& problems, engine::Log& log,
              const std::string& refusal, const StopsScreen& stopsScreen) {
  bool stopped = false;
  for (const auto& problem : problems) {
    // No return at the first stopping problem: each one gets its own log line.
    if (!stopsScreen(problem)) continue;
    log.printf("%s: %s", refusal.c_str(), problem.format().c_str());
    stopped = true;
  }
  return stopped;
}

}  // namespace

std::optional<engine::Value> readCatalogue(engine::Assets& assets, engine::Log& log,
                                           const std::string& refusal) {
  return readPlistForScreen(assets, log, kFileName, refusal);
}

bool volumeOpens(const engine::Value& root, engine::Log& log, const std::string& refusal,
                 std::size_t volumeIndex, const StopsScreen& stopsScreen,
                 std::span<const DrawRule> games) {
  auto problems = validateCatalogue(root, games);
  // A problem that names no volume stays, since it concerns the catalogue as a whole.
  std::erase_if(problems, [volumeIndex](const CatalogueProblem& p) {
    return p.place.volume && *p.place.volume != volumeIndex;
  });
  if (logStops(problems, log, refusal, stopsScreen)) return false;
  // The type is tested before asArray. With six volumes, index 6 is refused and logged as volume
  // 7.
  if (root.type() != engine::Value::Type::Array || root.asArray().size() <= volumeIndex) {
    log.printf("%s: the catalogue has no volume %i", refusal.c_str(),
               static_cast<int>(volumeIndex + 1));
    return false;
  }
  return true;
}

std::optional<engine::Value> openVolume(engine::Assets& assets, engine::Log& log,
                                        const std::string& refusal, std::size_t volumeIndex,
                                        const StopsScreen& stopsScreen) {
  auto root = readCatalogue(assets, log, refusal);
  if (!root || !volumeOpens(*root, log, refusal, volumeIndex, stopsScreen)) return std::nullopt;
  return root;
}

}  // namespace catalogue
