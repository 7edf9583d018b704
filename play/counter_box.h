// A counter at the top of a game: the box, its icon at the left and its number. Every game
// writes its numbers in the same upright face (a slanted zero reads as the letter O), white,
// centred in the room that the icon leaves.
#pragma once

#include <string>

#include "engine/assets.h"
#include "engine/label.h"
#include "engine/node.h"

// Adds the box to `layer`, centred at `x` and 10 below the top of a `layer` `height` high;
// returns the number's label.
engine::LabelPtr addCounterBox(engine::Node& layer, engine::Assets& assets, float x, float height,
                               const char* icon, const std::string& text, int zOrder = 0);
