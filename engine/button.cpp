#include "engine/button.h"

#include "engine/renderer.h"

namespace engine {

std::shared_ptr<Button> Button::create(Assets& assets, const std::string& normal,
                                       const std::string& pressed, const std::string& disabled) {
  auto button = std::make_shared<Button>(assets);
  button->loadTextures(normal, pressed, disabled);
  return button;
}

Button::Button(Assets& assets) : assets_(assets) {
  setAnchorPoint({0.5f, 0.5f});
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  normal_ = assets_.picture(normal);
  pressedPicture_ = pressed.empty() ? Picture{} : assets_.picture(pressed);
  disabled_ = disabled.empty() ? Picture{} : assets_.picture(disabled);
  setContentSize(normal_.valid() ? normal_.size : Size{});
}

const Picture& Button::shownPicture() const {
  if (!isEnabled() && disabled_.valid()) return disabled_;
  if (pressed_ && pressedPicture_.valid()) return pressedPicture_;
  return normal_;
}

bool Button::acceptsTouches() const {
  return isEnabled();
}

bool Button::onTouchBegan(Vec2 world) {
  pressed_ = hitTest(world);
  return pressed_;
}

void Button::onTouchMoved(Vec2 world) {
  pressed_ = hitTest(world);
}

void Button::onTouchEnded(Vec2 world) {
  const bool inside = pressed_ && hitTest(world);
  pressed_ = false;
  if (!inside || !listener_) return;
  // The listener may remove this button or replace the scene; keep it alive until it returns.
  auto self = shared_from_this();
  auto listener = listener_;
  listener(*self);
}

void Button::draw(Renderer& renderer, const Transform& world, const DrawState& state) {
  const Picture& shown = shownPicture();
  if (!shown.valid() || state.opacity == 0) return;
  // A pressed or disabled picture of another size is drawn centred on the button.
  const Size size = contentSize();
  const Transform centred = world * Transform::translation({(size.width - shown.size.width) / 2,
                                                            (size.height - shown.size.height) / 2});
  renderer.drawPicture(shown, {{0, 0}, shown.size}, centred, state.rgba());
}

std::shared_ptr<MenuItem> MenuItem::create(Assets& assets, const std::string& normal,
                                           const std::string& selected, Listener listener) {
  auto item = std::make_shared<MenuItem>(assets);
  item->loadTextures(normal, selected);
  item->setClickListener(std::move(listener));
  return item;
}

bool MenuItem::acceptsTouches() const {
  const auto* menu = dynamic_cast<const Menu*>(parent());
  return isEnabled() && (!menu || menu->isEnabled());
}

}  // namespace engine
