#include "engine/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::sdl {

SdlSession::SdlSession(std::uint32_t subsystems) {
  if (SDL_InitSubSystem(subsystems) != 0) {
    error_ = SDL_GetError();
    return;
  }
  subsystems_ = subsystems;
  if (TTF_Init() != 0) {
    error_ = TTF_GetError();
    return;
  }
  fonts_ = true;
}

SdlSession::~SdlSession() {
  if (fonts_) TTF_Quit();
  if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

SdlSession displaySession() {
  return SdlSession(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine::sdl
