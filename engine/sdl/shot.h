// Screenshots: the director's current frame drawn by the software renderer into a PNG of the
// frame's size. Needs no display, so the headless runner can take them.
#pragma once

#include <string>

#include "engine/assets.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/result.h"

namespace engine::sdl {

// Writes the frame to `pngPath`, only ever as an ordinary file (engine/file_writer.h); logs
// why when it could not.
Result<void> writeShot(Director& director, Assets& assets, const std::string& pngPath, Log& log);

}  // namespace engine::sdl
