// One frame's drawing as a list of SDL commands: clip changes, texture copies and triangle
// pairs, each with its texture's blending and modulation. The renderer records a frame, and
// replays it only when it differs from the frame before (or the window needs repainting), so
// a screen where nothing moves costs almost nothing to keep on show. Where the output keeps
// what was drawn on it (SDL's software renderer), only the area that changed is drawn again:
// a pulsing title costs its own size, not the whole screen.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/sdl/kept_copies.h"

namespace engine::sdl {

class DrawList {
 public:
  void clear() { commands_.clear(); }

  void clip(const SDL_Rect& rect);
  // A part of a texture copied into an output rectangle, turned about its centre by `angle`
  // degrees clockwise after the flips. `kept`, when it holds a texture, is that copy already
  // drawn: it is what is drawn, while the frame still counts as showing `texture`.
  void copy(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color modulation, const SDL_Rect& from,
            const SDL_FRect& to, double angle, SDL_RendererFlip flip, KeptCopy kept = {});
  // A quadrilateral as two triangles (0 1 2, 0 2 3); a null texture fills it with the vertex
  // colour. `kept` as for a copy.
  void quad(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color modulation,
            const SDL_Vertex (&corners)[4], KeptCopy kept = {});
  // An upright rectangle filled with one colour, blended by its alpha. Software renderers fill
  // it many times faster than the same two triangles.
  void fill(const SDL_FRect& to, SDL_Color colour);

  // Where the output drawn with this list can differ from the same output drawn with `before`:
  // the bounds, old and new, of every command that is not the same in both, those that overlap
  // joined, as a few rectangles apart (a pulsing item in a strip and a syllable on the tile are
  // drawn again as two small areas, not as the one large area around both); many small ones
  // apart as one area around them, and large ones that overlap as the rectangles that cover
  // their pixels and no more, whichever costs least to draw. nullopt when the whole output may
  // differ (the lists differ in length or in their clips).
  std::optional<std::vector<SDL_Rect>> changedAreas(const DrawList& before) const;

  // Draws the list: the output is cleared to black first. `pixels`, when given, is the 32-bit
  // ARGB or RGB surface that `target` (a software renderer) draws into: see-through fills are
  // then blended there directly, and opaque pictures copied there as they are, several times
  // faster than the renderer does either. With `area`, only inside it; the rest of the output
  // keeps what it holds, and an area whose first draw is an opaque picture over all of it is
  // not cleared first.
  void replay(SDL_Renderer* target, SDL_Surface* pixels = nullptr,
              const SDL_Rect* area = nullptr) const;
  // The same in each of `areas` in turn, each command handed to SDL only where it reaches.
  void replay(SDL_Renderer* target, SDL_Surface* pixels, const std::vector<SDL_Rect>& areas) const;

  // Draws the list as a plain SDL program would make the same calls: the whole output, every
  // copy and quad as asked (no kept copy), every fill through the renderer. The benchmarks'
  // reference.
  void replayAsAsked(SDL_Renderer* target) const;

  friend bool operator==(const DrawList& a, const DrawList& b) {
    return a.commands_ == b.commands_;
  }

 private:
  struct Command {
    enum class Kind { Clip, Copy, Quad, Fill };
    Kind kind = Kind::Clip;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color modulation{255, 255, 255, 255};  // the fill's colour for a Fill
    SDL_Rect rect{};                           // the clip, or the copy's source
    SDL_FRect to{};                            // the copy's or the fill's output rectangle
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Vertex corners[4]{};
    KeptCopy kept;  // drawn instead of the copy or the quad; not compared

    bool operator==(const Command& o) const;
    // Whether it is a copy of an opaque picture as it is: no blending, tint or opacity, upright.
    bool opaqueCopy() const;
    // Draws an opaque copy straight into `pixels`, inside `clip`; false when it cannot.
    bool copyStraight(SDL_Renderer* target, SDL_Surface* pixels, const SDL_Rect* clip) const;
    // The output pixels the command can touch, a pixel wider all round for filtering.
    SDL_Rect bounds() const;
  };

  // `bounds`, when not empty, holds each command's bounds (a clip's own rectangle).
  void draw(SDL_Renderer* target, SDL_Surface* pixels, const SDL_Rect* area, bool kept,
            const std::vector<SDL_Rect>& bounds) const;
  // Whether the first thing drawn inside `area` is an opaque copy that covers all of it that
  // lies on the output of `target`.
  bool coversFirst(SDL_Renderer* target, const SDL_Rect& area) const;

  std::vector<Command> commands_;
};

}  // namespace engine::sdl
