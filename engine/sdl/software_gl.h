// Telling a software OpenGL from a graphics card. Without a working GPU driver (a virtual
// machine, an old netbook, a bare X server) Mesa still offers OpenGL, drawn on the processor by
// llvmpipe, softpipe or swrast: every frame then runs a whole GPU pipeline in emulation, many
// times dearer than SDL's own software renderer drawing the same frame. Asking OpenGL what it
// draws with costs a context and some 80 MB of its libraries mapped for the rest of the run, so
// it is asked only where a graphics card can be there at all.
#pragma once

#include <string_view>

struct SDL_Renderer;

namespace engine::sdl {

// Whether an OpenGL renderer string (GL_RENDERER) names a software rasteriser.
bool isSoftwareGl(std::string_view glRenderer);

// Whether the kernel offers a graphics card's render node (/dev/dri/renderD*). Without one,
// every OpenGL on the machine is drawn on the processor.
bool hasRenderNode();

// Whether `renderer`, one of SDL's OpenGL renderers, draws on the processor: asked of the
// renderer's own context, so that no context is made for the question. False for any other
// renderer.
bool drawsOnProcessor(SDL_Renderer* renderer);

}  // namespace engine::sdl
