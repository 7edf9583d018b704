// Three small stars that grow and shrink in turn: what a screen shows while the pictures and
// voices it goes on to are still on their way (a web page fetching them behind the splash). It
// says "wait a little" without a word to read. The stars are the splash's own picture, which
// has arrived with the splash.
#pragma once

#include "engine/assets.h"
#include "engine/node.h"

// A row of stars centred on the node's position, pulsing for as long as it runs.
engine::NodePtr loadingStars(engine::Assets& assets);
