// The one way a screen opens the content catalogue: read it, check it against the rules the
// screen relies on, and hand it over only when none of them is broken. Every reason for
// refusing is logged as one line, "<refusal>: <reason>".
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/value.h"
#include "learning/catalogue_validator.h"

namespace catalogue {

// Whether a broken rule stops the screen that opens the catalogue.
using StopsScreen = std::function<bool(const CatalogueProblem&)>;

// The catalogue as it stands, unchecked; nothing (after one line) when it cannot be read.
std::optional<engine::Value> readCatalogue(engine::Assets& assets, engine::Log& log,
                                           const std::string& refusal);

// Whether a screen that reads volume `volumeIndex` (0-based) of `root` may open (with `games`,
// their rules are checked too, for a screen that draws questions): no problem in
// that volume, nor above every volume, stops it, and the volume is there. A problem in another
// volume never stops it.
bool volumeOpens(const engine::Value& root, engine::Log& log, const std::string& refusal,
                 std::size_t volumeIndex, const StopsScreen& stopsScreen,
                 std::span<const DrawRule> games = {});

// Both: the whole catalogue, for a screen that reads one of its volumes.
std::optional<engine::Value> openVolume(engine::Assets& assets, engine::Log& log,
                                        const std::string& refusal, std::size_t volumeIndex,
                                        const StopsScreen& stopsScreen);

}  // namespace catalogue
