// The scene graph's drawing on an SDL renderer, for the window and for screenshots alike.
// Pictures are drawn as a plain copy while they stay axis-aligned, and as textured triangles
// under the node's full affine transform otherwise, so rotation, scale and the transitions'
// shears come out exact; tint and opacity are the texture's modulation. Text is rendered at
// the output's pixel size, so it stays sharp at any zoom. A frame is recorded first and drawn
// only when it differs from the one on show. In SDL's software renderer, a picture drawn the
// same way as in the frame before is copied from a kept copy with its transform drawn in.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/sdl/draw_list.h"
#include "engine/sdl/kept_copies.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/texture_cache.h"
#include "engine/sdl/view_mapping.h"

namespace engine::sdl {

class SdlRenderer : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* target, Assets& assets, Log& log);

  // Draws the director's current frame into the whole output, the visible area centred and
  // the rest black, and returns true; the caller presents it. Returns false, drawing nothing,
  // when the frame is the same as the one drawn last and nothing made that one stale.
  bool drawFrame(Director& director);
  // From now on pictures are decoded on a thread of their own, and so is a background scaled
  // past the output's edge kept; a frame that shows one not ready yet is not drawn (drawFrame
  // returns false), so that no frame waits on decoding or on that scaling.
  void decodeAhead();
  // Whether the last frame was not drawn because a picture it shows is still being decoded.
  bool waitingForPictures() const { return waiting_; }
  // Waits at most `seconds` until every picture asked for is decoded; true when they are.
  bool waitForPictures(double seconds) { return textures_.waitForPictures(seconds); }
  // The output lost what was drawn (the window was uncovered or resized): draw the next frame.
  void invalidate() { stale_ = true; }
  // The 32-bit ARGB surface the target draws into, when the target is a software renderer on
  // memory of ours; see-through fills are then blended there directly.
  void drawsInto(SDL_Surface* pixels) { pixels_ = pixels; }
  const ViewMapping& view() const { return view_; }

  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }
  const KeptCopies& keptCopies() const { return kept_; }
  // The draw calls of the frame on show.
  const DrawList& shownFrame() const { return shown_; }

  void drawPicture(const Picture& picture, const Rect& textureRect, const Transform& world,
                   Color4B tint) override;
  void drawSolidRect(const Rect& local, const Transform& world, Color4B colour) override;
  void drawText(const std::string& text, const TextStyle& style, Vec2 anchor,
                const Transform& world, Color4B colour) override;
  Size measureText(const std::string& text, const TextStyle& style) override;
  Rect measureInk(const std::string& text, const TextStyle& style) override;
  void drawWebPage(const std::string& address, const WebPageStandIn& page, const Rect& local,
                   const Transform& world, std::uint8_t opacity) override;
  void pushClip(const Rect& local, const Transform& world) override;
  void popClip() override;

 private:
  // Draws the part `source` (texture pixels, top-left origin) of a texture so that it covers
  // the local rectangle (0, 0, size) under `world`.
  // One line of text in the font file at `path`, centred on `centre`, shrunk to `room` wide.
  void drawLine(const std::string& text, const std::string& path, float fontSize, Color3B colour,
                Vec2 centre, float room, const Transform& world, std::uint8_t opacity);
  void drawTexture(const Texture& texture, const Rect& source, Size size, const Transform& world,
                   Color4B colour);
  // Draws it as one copy when the transform `t` (local to output) keeps it axis-aligned; false
  // when it does not.
  bool copyAxisAligned(const Texture& texture, SDL_BlendMode blend, SDL_Color modulation,
                       const Rect& source, Size size, const Transform& t);
  // Counts a draw of `texture` that `kept` serves; false, asking for its pixels again, when they
  // were let go and no kept copy serves it.
  bool served(const Texture& texture, const KeptCopy& kept);
  // Lets go of the decoded pixels of the large pictures that only kept copies drew this frame.
  void releaseKeptPictures();
  // The output's pixel size for a font size in design units.
  int pixelSize(float fontSize) const;
  // The size in design units of rendered text.
  Size designSize(int width, int height) const;
  const std::string& fontPath(const std::string& fontFile);
  void applyClip();

  SDL_Renderer* target_;
  SDL_Surface* pixels_ = nullptr;
  Assets& assets_;
  Log& log_;
  TextureCache textures_;
  TextCache texts_;
  KeptCopies kept_;                                         // used by the software renderer only
  std::unordered_map<std::string, std::string> fontPaths_;  // asset name to full path
  ViewMapping view_;
  std::vector<SDL_Rect> clips_;  // output pixels; the first is the visible area
  DrawList recording_;           // the frame being drawn
  DrawList shown_;               // the frame drawn last
  bool stale_ = true;
  bool waiting_ = false;       // the frame shows a picture still being decoded
  bool keepsPicture_ = false;  // the output holds the last frame: a changed area is enough
  bool needsSource_ = false;   // the picture being drawn needs its pixels decoded again
  // Of this frame's large pictures, whether every draw of each came from a kept copy.
  std::unordered_map<SDL_Texture*, bool> keptOnlyNow_;
};

}  // namespace engine::sdl
