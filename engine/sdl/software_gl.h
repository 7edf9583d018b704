// Telling a software OpenGL from a graphics card. Without a working GPU driver (a virtual
// machine, an old netbook, a bare X server) Mesa still offers OpenGL, drawn on the processor by
// llvmpipe, softpipe or swrast: every frame then runs a whole GPU pipeline in emulation, many
// times dearer than SDL's own software renderer drawing the same frame.
#pragma once

#include <string_view>

struct SDL_Renderer;

namespace engine::sdl {

// Whether an OpenGL renderer string (GL_RENDERER) names a software rasteriser.
bool isSoftwareGl(std::string_view glRenderer);

// Whether `renderer` draws through OpenGL and that OpenGL is a software one. Asks the GL
// context the renderer has just made current; false for any other kind of renderer.
bool drawsThroughSoftwareGl(SDL_Renderer* renderer);

}  // namespace engine::sdl
