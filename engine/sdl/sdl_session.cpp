#include "engine/sdl/sdl_session.h"

#include <SDL.h>

#include "engine/sdl/font_library.h"

namespace engine::sdl {

SdlSession::SdlSession(std::uint32_t subsystems, Fonts fonts) {
  if (SDL_InitSubSystem(subsystems) != 0) {
    error_ = SDL_GetError();
    return;
  }
  subsystems_ = subsystems;
  if (fonts == Fonts::WithTheFirstText) return;
  std::string problem;
  fonts_ = fontLibrary(problem);
  if (!fonts_) {
    error_ = problem;
  } else if (fonts_->init() != 0) {
    error_ = TTF_GetError();
    fonts_ = nullptr;
  }
}

SdlSession::~SdlSession() {
  if (fonts_) fonts_->quit();
  if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

// The window's first frame need not wait for the font engine: its first text starts it.
SdlSession displaySession() {
  return SdlSession(SDL_INIT_VIDEO | SDL_INIT_EVENTS, SdlSession::Fonts::WithTheFirstText);
}

}  // namespace engine::sdl
