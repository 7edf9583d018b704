// Telling a software OpenGL from a graphics card. Without a working GPU driver (a virtual
// machine, an old netbook, a bare X server) Mesa still offers OpenGL, drawn on the processor by
// llvmpipe, softpipe or swrast: every frame then runs a whole GPU pipeline in emulation, many
// times dearer than SDL's own software renderer drawing the same frame.
#pragma once

#include <string_view>

struct SDL_Window;

namespace engine::sdl {

// Whether an OpenGL renderer string (GL_RENDERER) names a software rasteriser.
bool isSoftwareGl(std::string_view glRenderer);

// Whether the OpenGL that `window` (made with SDL_WINDOW_OPENGL) would draw with is a software
// one. Asks a context made for the question alone, before any renderer exists, so that the
// choice costs no renderer made and thrown away; false when no context can be had.
bool openGlIsSoftware(SDL_Window* window);

}  // namespace engine::sdl
