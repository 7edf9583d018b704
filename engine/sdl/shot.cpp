/*
 * Draws one frame into a temporary in-memory picture and saves it, stopping before any drawing
 * when no renderer exists.
 */
#include "engine/sdl/shot.h"

#include "engine/sdl/software_frame.h"

namespace engine::sdl {

Result<void> writeShot(Director& director, Assets& assets, const std::string& pngPath, Log& log) {
  SoftwareFrame frame(director.frameSize(), assets, log);
  if (!frame.valid()) return Failure{"no software renderer"};
  frame.draw(director);
  return frame.savePng(pngPath);
}

}  // namespace engine::sdl
