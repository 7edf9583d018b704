#include "engine/sdl/software_gl.h"

#include <SDL.h>

#include <array>

namespace engine::sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without including the GL headers
using GetString = const unsigned char* (*)(unsigned);

}  // namespace

bool isSoftwareGl(std::string_view glRenderer) {
  constexpr std::array<std::string_view, 4> kRasterisers = {"llvmpipe", "softpipe", "swrast",
                                                            "Software Rasterizer"};
  for (std::string_view name : kRasterisers)
    if (glRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

bool openGlIsSoftware(SDL_Window* window) {
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return false;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  const bool software = name && isSoftwareGl(reinterpret_cast<const char*>(name));
  SDL_GL_DeleteContext(context);
  return software;
}

}  // namespace engine::sdl
