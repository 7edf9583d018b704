#include "engine/sdl/software_frame.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

SoftwareFrame::SoftwareFrame(Size pixels, Assets& assets, Log& log) : log_(log), session_(0) {
  if (!session_.ok()) {
    log_.printf("software frame: %s", session_.error().c_str());
    return;
  }
  const int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
  // The software renderer's own format: its blits need no conversion.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) target_ = SDL_CreateSoftwareRenderer(surface_);
  if (!target_) {
    log_.printf("software frame %dx%d: %s", width, height, SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<SdlRenderer>(target_, assets, log);
}

SoftwareFrame::~SoftwareFrame() {
  renderer_.reset();  // its textures belong to the renderer below
  if (target_) SDL_DestroyRenderer(target_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareFrame::draw(Director& director) {
  if (!renderer_) return;
  renderer_->invalidate();  // the picture is read after each draw, so it always gets one
  renderer_->drawFrame(director);
  SDL_RenderFlush(target_);
}

bool SoftwareFrame::drawChanges(Director& director) {
  if (!renderer_ || !renderer_->drawFrame(director)) return false;
  SDL_RenderFlush(target_);
  return true;
}

bool SoftwareFrame::savePng(const std::string& path) {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    log_.printf("shot: could not write %s (%s)", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::sdl
