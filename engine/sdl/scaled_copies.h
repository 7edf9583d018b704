// Pictures that stand still at a size other than their own, kept ready at that size. SDL's
// software renderer scales and blends a picture pixel by pixel every frame (four times the cost
// of a plain copy); a picture that was drawn at the same size in the frame before is scaled once
// into a texture of that size, which is then copied plainly. A size that keeps changing (a pulse,
// a pop-in) is never kept, and a kept copy no frame asks for any more is let go.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine::sdl {

class ScaledCopies {
 public:
  explicit ScaledCopies(SDL_Renderer* target) : target_(target) {}
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // The part `from` of `texture` scaled to `width` x `height` pixels, when it was asked for at
  // that size in the frame before too; nullptr otherwise (draw it scaled as usual).
  SDL_Texture* get(SDL_Texture* texture, const SDL_Rect& from, int width, int height);
  // Lets go of what the frame just drawn did not ask for.
  void endFrame();

 private:
  using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int>;
  struct Copy {
    SDL_Texture* scaled = nullptr;  // made on the second frame in a row
    std::uint64_t lastFrame = 0;
  };
  SDL_Texture* scale(SDL_Texture* texture, const SDL_Rect& from, int width, int height);

  SDL_Renderer* target_;
  std::map<Key, Copy> copies_;
  std::uint64_t frame_ = 1;
};

}  // namespace engine::sdl
