// Pictures as textures of one SDL renderer: each file is loaded the first time it is drawn and
// shared by every sprite and button that shows it until the cache goes. A file that cannot be
// loaded is logged once and then drawn as nothing. Textures are kept in 32-bit ARGB, the
// software renderer's own format, so that its blits need no conversion. Decoding ahead (the
// window), a picture is decoded on the decoder's thread straight into its texture, and is not
// there to draw until it is done.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/sdl/picture_decoder.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

struct Texture {
  SDL_Texture* texture = nullptr;  // null when the file could not be loaded
  int width = 0;
  int height = 0;
  // No pixel lets the background through: drawn at full opacity it can be copied unblended.
  bool opaque = false;
  // Its pixels were let go while every draw of it came from kept copies: `texture` is then a
  // one-pixel stand-in that names the picture to those copies, never drawn itself.
  bool released = false;
  SDL_Texture* standIn = nullptr;  // made the first time the pixels are let go, kept after
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* target, Log& log) : target_(target), log_(log) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // From now on pictures are decoded on a thread of their own.
  void decodeAhead();
  // That thread, once pictures are decoded ahead; nullptr before.
  PictureDecoder* decoder() { return decoder_.get(); }
  // The picture's texture; nullptr while it is being decoded ahead (it is asked for then, or in
  // a later frame when this one has started enough).
  const Texture* get(const Picture& picture);
  // Lets go of the decoded pixels of `texture`, which from now on only names its picture (see
  // Texture::released); returns that stand-in, or nullptr when it is not a picture of this cache
  // or the stand-in cannot be made (the pixels are then kept).
  SDL_Texture* release(SDL_Texture* texture);
  // The picture's pixels are needed again: it is decoded once more (ahead, when pictures are),
  // and get() gives nullptr until it is.
  void restore(const Picture& picture);
  // Waits at most `seconds` until every picture asked for is decoded; true when they are.
  bool waitForPictures(double seconds);
  // The frame has been drawn: the next may start decoding ahead again.
  void endFrame() { budget_.endFrame(); }
  // How many files have been loaded (or tried).
  std::size_t size() const { return textures_.size(); }
  // How many of them have their pixels let go.
  std::size_t released() const;

 private:
  // A streaming texture of the picture's size, locked: its pixels are where it is decoded to.
  struct Pending {
    SDL_Texture* texture = nullptr;
    PixelTarget pixels;
  };
  Texture load(const Picture& picture);
  // Starts decoding `picture` ahead; false when this frame has started enough already.
  bool startAhead(const Picture& picture);
  // Puts a decoded texture in the cache, keeping the stand-in of one let go before.
  const Texture* store(const std::string& path, Texture done);
  // Makes and locks the pending texture of `picture`; false when it cannot be made (logged).
  bool startPending(const Picture& picture, Pending& pending);
  // The texture of a decoded picture, unlocked; {} when it could not be decoded (logged).
  Texture finish(const Picture& picture, const Pending& pending, const DecodeOutcome& outcome);

  SDL_Renderer* target_;
  Log& log_;
  std::unordered_map<std::string, Texture> textures_;  // by full path
  std::map<std::string, Pending> pending_;             // being decoded ahead, by full path
  std::unique_ptr<PictureDecoder> decoder_;
  AheadBudget budget_;
};

}  // namespace engine::sdl
