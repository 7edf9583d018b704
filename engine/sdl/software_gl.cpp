/*
 * Tells whether OpenGL draws on the processor, either from device names alone, without a context,
 * or by matching the renderer string of the context SDL has already made current.
 */
#include "engine/sdl/software_gl.h"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without including the GL headers
using GetString = const unsigned char* (*)(unsigned);
constexpr const char* kDriDirectory = "/dev/dri";

}  // namespace

bool isSoftwareGl(std::string_view glRenderer) {
  constexpr std::array<std::string_view, 4> kRasterisers = {"llvmpipe", "softpipe", "swrast",
                                                            "Software Rasterizer"};
  // The name may stand anywhere in the string, so "llvmpipe (LLVM, 256 bits)" matches; case must
  // agree.
  for (std::string_view name : kRasterisers)
    if (glRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

bool hasRenderNode() {
  std::error_code error;
  // With `error` passed, a missing directory gives an empty range instead of an exception, so the
  // answer is false.
  for (const auto& entry : std::filesystem::directory_iterator(kDriDirectory, error))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
}

bool drawsOnProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // The prefix admits "opengles2" as well as "opengl".
  if (SDL_GetRendererInfo(renderer, &info) != 0 ||
      !std::string_view(info.name).starts_with("opengl"))
    return false;
  // SDL's OpenGL renderers leave their own context current on the thread that made them.
  if (!SDL_GL_GetCurrentContext()) return false;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name && isSoftwareGl(reinterpret_cast<const char*>(name));
}

}  // namespace engine::sdl
