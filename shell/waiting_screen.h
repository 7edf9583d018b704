// What stands in for a screen whose pictures or voices are still on their way (a web page
// fetching the asset tree in parts behind the splash): the meadow with the splash's three
// pulsing stars, which say "wait a little" without a word to read. The moment every part the
// screen needs has arrived, the screen is built and comes in, by the transition it was asked
// to come in with. Back, once, gives up the wait and goes to the main menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"

class Screen;

// A stand-in scene that opens `screen` once `parts` have arrived.
engine::ScenePtr standInFor(engine::Director& director, std::shared_ptr<Screen> screen,
                            std::vector<std::string> parts);
