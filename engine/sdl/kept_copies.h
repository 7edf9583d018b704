// Pictures whose whole way of being drawn stands still, kept ready with that drawn in. SDL's
// software renderer turns, scales, tints and fades a picture pixel by pixel every frame: a
// turned picture costs some fifteen plain copies, a faded one seven, a scaled one four. A
// picture drawn the same way (the same part of the same texture, the same turn, size, flips,
// tint, opacity and blending, and a turned one at the same fraction of a pixel) in the frame
// before is drawn that way once, into a see-through texture of its bounds, which is then copied
// upright and plain at a whole-pixel offset: the same pixels at the cost of a copy. A transform
// that keeps changing (a pulse, a fade, a pop-in) is never kept, except that a picture fading or
// changing its tint at a size or flip that stands still has its own pixels kept at that size, and
// is tinted and faded as that copy is drawn. A copy no frame asks for any more is let go. A turned
// copy is never larger than the whole output; an upright one (a background scaled past the
// window's edges) is kept whole up to twice the output, and beyond that only the part that
// shows is kept, where it stands.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/sdl/picture_decoder.h"

namespace engine::sdl {

// A kept copy and where it goes: it is drawn there as it is, with its own blending, or with
// the draw's own modulation and blending when it holds only the picture's pixels at its size.
struct KeptCopy {
  SDL_Texture* texture = nullptr;  // nullptr: nothing kept, draw it as asked
  SDL_FRect at{};
  bool ownPixels = false;
  // Being made on the decoder's thread: the frame is not to be drawn yet.
  bool waiting = false;
};

class KeptCopies {
 public:
  explicit KeptCopies(SDL_Renderer* target) : target_(target) {}
  ~KeptCopies();
  KeptCopies(const KeptCopies&) = delete;
  KeptCopies& operator=(const KeptCopies&) = delete;

  // The part `from` of `texture` copied to `to` as SDL_RenderCopyExF copies it (turned by
  // `angle` degrees clockwise about the centre of `to`, after `flip`), its texels modulated by
  // `modulation` and blended by `blend`; kept when it was asked for the same way in the frame
  // before. An upright copy of `to` in whole pixels is kept at `to` itself. With `sourceGone`
  // (the texture's pixels were let go) only a copy already drawn is given, and nothing is made.
  KeptCopy copy(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color modulation,
                const SDL_Rect& from, const SDL_FRect& to, double angle, SDL_RendererFlip flip,
                bool sourceGone = false);
  // A textured quadrilateral as SDL_RenderGeometry draws it (triangles 0 1 2 and 0 2 3).
  KeptCopy quad(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color modulation,
                const SDL_Vertex (&corners)[4], bool sourceGone = false);
  // Whether no copy is being scaled from `texture` now.
  bool sourceFree(SDL_Texture* texture) const { return !lockedSources_.count(texture); }
  // The copies drawn from `from` are from now on the copies of `to` (its stand-in once its
  // pixels are let go).
  void moveCopies(SDL_Texture* from, SDL_Texture* to);
  // From now on the first size a picture is drawn at upright and untouched (as its screen comes
  // in) is scaled on `decoder`'s thread, and its copy waited for (KeptCopy::waiting) rather than
  // drawn as asked: the first frame of a screen at 2400 x 1080 scales some thirty pictures, a
  // background past the window's edge through a scratch picture of its whole size, more than a
  // frame's time. Any other size is kept in the usual way.
  void scaleAhead(PictureDecoder* decoder) { ahead_ = decoder; }
  // Lets go of what the frame just drawn did not ask for.
  void endFrame();
  // How many copies are kept, drawn and ready.
  std::size_t size() const;
  // How many pixels the kept copies hold together.
  std::size_t pixels() const;

 private:
  // How a draw looks, apart from where it lies in whole pixels.
  struct Key {
    SDL_Texture* texture = nullptr;
    int blend = 0;
    std::uint32_t modulation = 0;
    std::array<int, 4> from{};
    std::array<float, 16> shape{};  // a copy's offset, size, turn and flip; a quad's corners
    std::array<std::uint32_t, 4> colours{};
    bool operator<(const Key& other) const {
      return std::tie(texture, blend, modulation, from, shape, colours) <
             std::tie(other.texture, other.blend, other.modulation, other.from, other.shape,
                      other.colours);
    }
  };
  struct Copy {
    SDL_Texture* drawn = nullptr;  // made on the second frame in a row
    std::uint64_t firstFrame = 0;  // asked for in every frame since
    std::uint64_t lastFrame = 0;
    SDL_Texture* scaledFrom = nullptr;  // while it is being scaled ahead: its locked source
    std::string job;                    // the name of that job
  };
  // An upright, unflipped and untouched copy scaled ahead; nothing (drawn as asked) when it
  // cannot be.
  KeptCopy scaledAhead(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& from,
                       const SDL_FRect& to, const SDL_Rect& box, const Key& key);
  // Starts scaling `copy` on the decoder's thread; false when its textures cannot be locked.
  bool startScaling(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& box, Copy& copy);
  // Whether the scaling of `copy` has ended (its textures unlocked); true when there was none.
  bool scalingEnded(Copy& copy);
  // The picture's own pixels at the size and flips of an upright copy into `to`, when they were
  // asked for in the frame before too; nothing where the texture itself is that.
  KeptCopy ownPixels(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& to,
                     const SDL_Rect& box, SDL_RendererFlip flip);
  // Whether the draw of `key` was asked for in the frame before too (not only earlier in this
  // one: pictures drawn alike side by side are not a picture standing still); marks it asked
  // for now.
  Copy* steady(const Key& key);
  // The copy of `key` when it is drawn and ready, marked as asked for now; nothing otherwise.
  KeptCopy existing(const Key& key, const SDL_FRect& at, bool ownPixels = false);
  // A see-through texture of `width` x `height` with `draw` drawn into it as it would be drawn
  // into the output, blended by `blend` when copied.
  template <typename Draw>
  SDL_Texture* make(SDL_Texture* texture, SDL_Color modulation, int width, int height,
                    SDL_BlendMode blend, const Draw& draw);

  SDL_Renderer* target_;
  PictureDecoder* ahead_ = nullptr;
  std::map<Key, Copy> copies_;
  std::map<SDL_Texture*, int> lockedSources_;    // how many copies are being scaled from each
  std::map<SDL_Texture*, PixelTarget> sources_;  // the locked pixels of each
  std::set<SDL_Texture*> scaledOnce_;            // pictures whose first size was scaled ahead
  AheadBudget budget_;
  int jobs_ = 0;  // to name the scaling jobs
  std::uint64_t frame_ = 1;
};

}  // namespace engine::sdl
