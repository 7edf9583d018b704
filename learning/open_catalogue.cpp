#include "learning/open_catalogue.h"

#include "learning/catalogue.h"
#include "shell/read_plist.h"

namespace catalogue {

namespace {

bool logStops(const std::vector<CatalogueProblem>& problems, engine::Log& log,
              const std::string& refusal, const StopsScreen& stopsScreen) {
  bool stopped = false;
  for (const auto& problem : problems) {
    if (!stopsScreen(problem)) continue;
    log.printf("%s: %s", refusal.c_str(), problem.format().c_str());
    stopped = true;
  }
  return stopped;
}

}  // namespace

std::optional<engine::Value> openCatalogue(engine::Assets& assets, engine::Log& log,
                                           const std::string& refusal,
                                           const StopsScreen& stopsScreen,
                                           std::span<const DrawRule> games) {
  auto root = readPlistForScreen(assets, log, kFileName, refusal);
  if (!root) return std::nullopt;
  if (logStops(validateCatalogue(*root, games), log, refusal, stopsScreen)) return std::nullopt;
  return root;
}

std::optional<engine::Value> openVolume(engine::Assets& assets, engine::Log& log,
                                        const std::string& refusal, std::size_t volumeIndex,
                                        const StopsScreen& stopsScreen) {
  if (volumeIndex == 0) return openCatalogue(assets, log, refusal, stopsScreen);
  auto root = readPlistForScreen(assets, log, kFileName, refusal);
  if (!root) return std::nullopt;
  if (root->type() != engine::Value::Type::Array || root->asArray().size() <= volumeIndex) {
    log.printf("%s: the catalogue has no volume %i", refusal.c_str(),
               static_cast<int>(volumeIndex + 1));
    return std::nullopt;
  }
  // The volume alone, as if it were the first: the checks read only the first volume.
  auto problems = validateCatalogue(engine::ValueVector{root->at(volumeIndex)});
  for (auto& problem : problems) problem.place.volume = volumeIndex;
  if (logStops(problems, log, refusal, stopsScreen)) return std::nullopt;
  return root;
}

}  // namespace catalogue
