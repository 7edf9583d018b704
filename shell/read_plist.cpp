/*
 * Turns a failed read into one log line and an empty result; a successful one has its tree moved
 * out.
 */
#include "shell/read_plist.h"

std::optional<engine::Value> readPlistForScreen(engine::Assets& assets, engine::Log& log,
                                                const std::string& file,
                                                const std::string& refusal) {
  auto tree = assets.readPlist(file);
  if (!tree) {
    log.printf("%s: %s", refusal.c_str(), tree.reason().c_str());
    return std::nullopt;
  }
  return std::move(tree).value();
}
