// A picture on screen, optionally cut to a texture rectangle. A missing picture gives an
// empty sprite (size 0); the asset lookup has logged it.
#pragma once

#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/node.h"

namespace engine {

class Sprite : public Node {
 public:
  static std::shared_ptr<Sprite> create(Assets& assets, const std::string& name);
  static std::shared_ptr<Sprite> create(const Picture& picture);

  Sprite() { setAnchorPoint({0.5f, 0.5f}); }
  // Shows another picture, keeping the placement; the whole picture becomes the rectangle.
  void setPicture(const Picture& picture);
  const Picture& picture() const { return picture_; }
  // A part of the picture in pixels, origin at the picture's top-left corner as in the file.
  void setTextureRect(const Rect& rect);
  const Rect& textureRect() const { return textureRect_; }

  void draw(Renderer& renderer, const Transform& world, const DrawState& state) override;
  std::string currentPicture() const override { return picture_.name; }

 private:
  Picture picture_;
  Rect textureRect_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
