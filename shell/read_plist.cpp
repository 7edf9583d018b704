#include "shell/read_plist.h"

#include "engine/plist.h"

std::optional<engine::Value> readPlistForScreen(engine::Assets& assets, engine::Log& log,
                                                const std::string& file,
                                                const std::string& refusal) {
  try {
    return assets.readPlist(file);
  } catch (const engine::PlistError& error) {
    log.printf("%s: %s", refusal.c_str(), error.what());
    return std::nullopt;
  }
}
