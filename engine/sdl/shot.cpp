#include "engine/sdl/shot.h"

#include "engine/sdl/software_frame.h"

namespace engine::sdl {

bool writeShot(Director& director, Assets& assets, const std::string& pngPath, Log& log) {
  SoftwareFrame frame(director.frameSize(), assets, log);
  if (!frame.valid()) return false;
  frame.draw(director);
  return frame.savePng(pngPath);
}

}  // namespace engine::sdl
