// A frame drawn by SDL's software renderer into a picture in memory: no display, no video
// driver. Used for screenshots, and by the tests and benchmarks that look at real pixels.
#pragma once

#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/result.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_session.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::sdl {

class SoftwareFrame {
 public:
  // A frame of `pixels` (whole pixels; fractions are dropped).
  SoftwareFrame(Size pixels, Assets& assets, Log& log);
  ~SoftwareFrame();
  SoftwareFrame(const SoftwareFrame&) = delete;
  SoftwareFrame& operator=(const SoftwareFrame&) = delete;

  // False when the picture or the renderer could not be made (logged).
  bool valid() const { return renderer_ != nullptr; }
  // Draws the director's current frame; the picture holds it when this returns.
  void draw(Director& director);
  // Draws it as a window does: only when it differs from the frame before, and only the area
  // that changed. False when nothing was drawn.
  bool drawChanges(Director& director);
  // Writes the picture as a PNG to an ordinary file (engine/file_writer.h); logs a failure.
  Result<void> savePng(const std::string& path);

  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* target() const { return target_; }
  SdlRenderer& renderer() { return *renderer_; }

 private:
  Log& log_;
  SdlSession session_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* target_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine::sdl
