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

// The rules of `games` are checked too, for a screen that draws questions.
std::optional<engine::Value> openCatalogue(engine::Assets& assets, engine::Log& log,
                                           const std::string& refusal,
                                           const StopsScreen& stopsScreen,
                                           std::span<const DrawRule> games = {});

// The same for a screen that reads one volume (0-based) of the catalogue: the rules are those
// of volume 1, checked on that volume, and a problem's place names that volume. A catalogue
// without that volume is refused. Gives the whole catalogue.
std::optional<engine::Value> openVolume(engine::Assets& assets, engine::Log& log,
                                        const std::string& refusal, std::size_t volumeIndex,
                                        const StopsScreen& stopsScreen);

}  // namespace catalogue
