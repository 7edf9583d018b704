#include "engine/button.h"

#include <cmath>

#include "engine/renderer.h"

namespace engine {

namespace {

// Half opaque and half grown: the least of a button that a child can make out.
constexpr std::uint8_t kLeastSeenOpacity = 128;
constexpr float kLeastSeenScale = 0.5f;

bool seenByAChild(const Node& node) {
  if (node.displayedOpacity() < kLeastSeenOpacity) return false;
  // The lengths of the picture's two sides on the screen, for one unit of each.
  const Transform t = node.nodeToWorldTransform();
  return std::hypot(t.a, t.b) >= kLeastSeenScale && std::hypot(t.c, t.d) >= kLeastSeenScale;
}

}  // namespace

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
  return isEnabled() && seenByAChild(*this);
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
  // A button switched off or gone out of sight while the finger was on it does nothing.
  if (!inside || !listener_ || !acceptsTouches()) return;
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
  return Button::acceptsTouches() && (!menu || menu->isEnabled());
}

}  // namespace engine
