// Reading a property list of the assets for a screen: a file that cannot be read gives
// nothing and one log line, so that no screen ever fails in front of the child.
#pragma once

#include <optional>
#include <string>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/value.h"

// The tree of `file`, or nothing after logging "<refusal>: <why the file cannot be read>".
std::optional<engine::Value> readPlistForScreen(engine::Assets& assets, engine::Log& log,
                                                const std::string& file,
                                                const std::string& refusal);
