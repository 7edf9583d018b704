// Buttons: a picture that shows its pressed picture while held and its disabled picture when
// disabled, and calls its click listener when a touch that began on it ends on it. Menu items
// are the same inside a Menu, which can switch all of its items off at once.
//
// A button takes touches only once a child can see it: drawn at least half opaque and at least
// half its picture's size, its parents' opacity and scale included. A button fading or growing
// in is not there yet for the finger, so a touch on what still looks like empty background (the
// second tap of the double tap that opened the screen) finds nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/widget.h"

namespace engine {

class Button : public Widget {
 public:
  using Listener = std::function<void(Node& sender)>;

  // Empty names mean "no such picture": the normal one stands in for it.
  static std::shared_ptr<Button> create(Assets& assets, const std::string& normal,
                                        const std::string& pressed = "",
                                        const std::string& disabled = "");

  explicit Button(Assets& assets);
  // Changes the pictures at run time; the content size follows the normal picture.
  void loadTextures(const std::string& normal, const std::string& pressed = "",
                    const std::string& disabled = "");
  void setClickListener(Listener listener) { listener_ = std::move(listener); }
  bool isPressed() const { return pressed_; }
  const Picture& shownPicture() const;

  // Enabled and seen (see above).
  bool acceptsTouches() const override;
  bool onTouchBegan(Vec2 world) override;
  void onTouchMoved(Vec2 world) override;
  void onTouchEnded(Vec2 world) override;
  void onTouchCancelled() override { pressed_ = false; }
  void draw(Renderer& renderer, const Transform& world, const DrawState& state) override;
  std::string currentPicture() const override { return shownPicture().name; }

 private:
  Assets& assets_;
  Picture normal_, pressedPicture_, disabled_;
  Listener listener_;
  bool pressed_ = false;
};

using ButtonPtr = std::shared_ptr<Button>;

class MenuItem : public Button {
 public:
  static std::shared_ptr<MenuItem> create(Assets& assets, const std::string& normal,
                                          const std::string& selected, Listener listener);
  using Button::Button;
  // Touchable only while its menu is enabled too.
  bool acceptsTouches() const override;
};

using MenuItemPtr = std::shared_ptr<MenuItem>;

// A plain container of menu items at (0, 0) by default.
class Menu : public Node {
 public:
  static std::shared_ptr<Menu> create() { return std::make_shared<Menu>(); }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

 private:
  bool enabled_ = true;
};

using MenuPtr = std::shared_ptr<Menu>;

}  // namespace engine
