// Screenshots: the director's current frame drawn by the software renderer into a PNG of the
// frame's size. Needs no display, so the headless runner can take them.
#pragma once

#include <string>

#include "engine/assets.h"
#include "engine/director.h"
#include "engine/log.h"

namespace engine::sdl {

// Writes the frame to `pngPath`; false when it could not (logged).
bool writeShot(Director& director, Assets& assets, const std::string& pngPath, Log& log);

}  // namespace engine::sdl
