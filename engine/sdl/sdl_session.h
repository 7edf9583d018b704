// The SDL subsystems and the font engine, started for as long as the object lives. Both count
// their users, so a window and a screenshot (or several tests) can hold sessions at once.
#pragma once

#include <cstdint>
#include <string>

#include "engine/sdl/font_library.h"

namespace engine::sdl {

class SdlSession {
 public:
  enum class Fonts { Now, WithTheFirstText };
  // `subsystems` are SDL_INIT_* flags; 0 starts the font engine alone (enough for drawing
  // into a picture in memory). With Fonts::WithTheFirstText the font engine is left to the
  // first text drawn (engine/sdl/font_cache.h).
  explicit SdlSession(std::uint32_t subsystems, Fonts fonts = Fonts::Now);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool ok() const { return error_.empty(); }
  // Why the session could not start; empty when it did.
  const std::string& error() const { return error_; }

 private:
  std::uint32_t subsystems_ = 0;
  const FontLibrary* fonts_ = nullptr;  // started by this session
  std::string error_;
};

// The display's subsystems (video and events), as a window needs them.
SdlSession displaySession();

}  // namespace engine::sdl
