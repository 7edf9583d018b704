// An opaque picture copied unblended at its own size straight into the pixels of a software
// output. SDL copies a 32-bit ARGB texture into a window's 32-bit RGB surface one pixel at a
// time, masking off the alpha; a background redrawn under moving pictures costs a whole-screen
// copy of that kind every frame. Done here row by row, the same bytes land several times faster.
#pragma once

#include <SDL.h>

namespace engine::sdl {

// Where SDL's software renderer puts a copy asked for at `to`: its corner and its size cut to
// whole pixels toward zero, as it stores them.
SDL_Rect placedAt(const SDL_FRect& to);

// Copies the part `from` of `texture` (nullptr: all of it) to `to` in `pixels`, inside `clip`
// (nullptr: anywhere), as SDL_RenderCopyF with SDL_BLENDMODE_NONE and no modulation would draw
// it through `target`, a software renderer drawing into `pixels`. False, with nothing drawn,
// where that draw is not such a plain copy: a texture that is not a streaming 32-bit ARGB one,
// an output that is neither 32-bit ARGB nor RGB, a size other than the part's (a scaled copy),
// a part outside the texture. The caller then draws it through SDL.
bool copyOpaque(SDL_Renderer* target, SDL_Surface* pixels, SDL_Texture* texture,
                const SDL_Rect* from, const SDL_FRect& to, const SDL_Rect* clip);

}  // namespace engine::sdl
