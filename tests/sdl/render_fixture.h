// A director on the virtual clock with a throw-away asset folder of real PNG pictures and
// fonts, drawn by the software renderer into a frame in memory whose pixels can be read.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/layer.h"
#include "engine/sdl/software_frame.h"
#include "tests/support/harness.h"

namespace sdl_testing {

inline constexpr const char* kArabicFontFile =
    "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf";
inline constexpr const char* kLatinFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The asset names the fixture gives the two fonts.
inline constexpr const char* kArabicFont = "fonts/tradbdo.ttf";
inline constexpr const char* kLatinFont = "fonts/latin.ttf";

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};

inline engine::Color4B pixelAt(SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  Uint32 value = 0;
  std::memcpy(&value, row + x * surface->format->BytesPerPixel, sizeof value);
  engine::Color4B c;
  SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// Whether two colours differ by at most `tolerance` in every channel.
inline bool near(engine::Color4B a, engine::Color4B b, int tolerance = 3) {
  auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

class RenderFixture {
 public:
  // The director's frame of `frameSize`, drawn into a picture of `outputSize` (the frame's own
  // size unless given), as into a resized window.
  explicit RenderFixture(engine::Size frameSize = {1280, 768}, engine::Size outputSize = {})
      : harness(frameSize),
        frame(outputSize.width > 0 ? outputSize : frameSize, harness.assets(),
              harness.runner.events()) {
    copyFile(kArabicFontFile, kArabicFont);
    copyFile(kLatinFontFile, kLatinFont);
  }

  engine::Director& director() { return harness.director(); }
  engine::Assets& assets() { return harness.assets(); }
  SDL_Surface* surface() { return frame.surface(); }
  engine::sdl::SdlRenderer& renderer() { return frame.renderer(); }

  // A picture whose four quadrants have their own colours, as seen in the file (top first).
  void quadrantPicture(const std::string& name, int width, int height, engine::Color4B topLeft,
                       engine::Color4B topRight, engine::Color4B bottomLeft,
                       engine::Color4B bottomRight) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const int hw = width / 2, hh = height / 2;
    fill(s, {0, 0, hw, hh}, topLeft);
    fill(s, {hw, 0, width - hw, hh}, topRight);
    fill(s, {0, hh, hw, height - hh}, bottomLeft);
    fill(s, {hw, hh, width - hw, height - hh}, bottomRight);
    save(s, name);
  }
  void solidPicture(const std::string& name, int width, int height, engine::Color4B colour) {
    quadrantPicture(name, width, height, colour, colour, colour, colour);
  }

  // A new scene of the visible size, running at once.
  engine::ScenePtr runScene() {
    auto scene = engine::Scene::create(director().visibleSize());
    director().runWithScene(scene);
    return scene;
  }
  void draw() { frame.draw(director()); }
  engine::Color4B pixel(int x, int y) { return pixelAt(frame.surface(), x, y); }
  std::string path(const std::string& name) const { return harness.files.root() + "/" + name; }

  testing_support::Harness harness;
  engine::sdl::SoftwareFrame frame;

 private:
  static void fill(SDL_Surface* s, SDL_Rect r, engine::Color4B c) {
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  }
  void save(SDL_Surface* s, const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    IMG_SavePNG(s, path(name).c_str());
    SDL_FreeSurface(s);
  }
  void copyFile(const std::string& from, const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    std::filesystem::copy_file(from, path(name));
  }
};

}  // namespace sdl_testing
