/*
 * Draws a picture, or a part of it, and keeps the node's content size equal to the texture
 * rectangle through both setters.
 */
#include "engine/sprite.h"

#include "engine/renderer.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(Assets& assets, const std::string& name) {
  return create(assets.picture(name));
}

std::shared_ptr<Sprite> Sprite::create(const Picture& picture) {
  auto sprite = std::make_shared<Sprite>();
  sprite->setPicture(picture);
  return sprite;
}

void Sprite::setPicture(const Picture& picture) {
  picture_ = picture;
  textureRect_ = {{0, 0}, picture.valid() ? picture.size : Size{}};
  setContentSize(textureRect_.size);
}

// Call it after setPicture, which puts the whole picture back as the rectangle. `rect` is stored
// as given, without clipping to the picture.
void Sprite::setTextureRect(const Rect& rect) {
  textureRect_ = rect;
  setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Transform& world, const DrawState& state) {
  if (!picture_.valid() || state.opacity == 0) return;
  renderer.drawPicture(picture_, textureRect_, world, state.rgba());
}

}  // namespace engine
