// Scenes, layers and colour layers. A screen is a Layer placed alone in a Scene; a layer can
// listen for key releases.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

// Engine key codes.
inline constexpr int kKeyBack = 6;
inline constexpr int kKeyBackspace = 7;

struct KeyEvent {
  int keyCode = 0;
  bool handled = false;
  // Stops the event from reaching other listeners.
  void stopPropagation() { handled = true; }
};

struct TextEvent {
  std::string text;
  // The text is the whole line, not an addition to it.
  bool replacesAll = false;
  bool handled = false;
};

class Layer : public Node {
 public:
  static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
  void setKeyboardEnabled(bool enabled) { keyboardEnabled_ = enabled; }
  bool isKeyboardEnabled() const { return keyboardEnabled_; }
  virtual void onKeyReleased(KeyEvent& event) { (void)event; }
  // Typed text, for a layer whose keyboard is enabled; one that takes it marks it handled.
  virtual void onTextTyped(TextEvent& event) { (void)event; }

 private:
  bool keyboardEnabled_ = false;
};

using LayerPtr = std::shared_ptr<Layer>;

// A layer filled with one colour; its own opacity is the colour's alpha. The colour and alpha
// are the fill's alone: a popup inside a dimming layer stays bright and opaque.
class LayerColor : public Layer {
 public:
  static std::shared_ptr<LayerColor> create(Color4B colour, Size size);
  bool cascadesAppearance() const override { return false; }
  void draw(Renderer& renderer, const Transform& world, const DrawState& state) override;
};

using LayerColorPtr = std::shared_ptr<LayerColor>;

// The root of a screen; the director runs one scene at a time.
class Scene : public Node {
 public:
  static std::shared_ptr<Scene> create(Size visibleSize);
  // The class name of the screen it holds (its first layer), for the event log.
  std::string screenName() const;
};

using ScenePtr = std::shared_ptr<Scene>;

// The class name of an object without its namespaces, e.g. "MainMenu".
std::string className(const Node& node);

// A solid rectangle between two corners.
class SolidRect : public Node {
 public:
  static std::shared_ptr<SolidRect> create(Vec2 from, Vec2 to, Color4B colour);
  void draw(Renderer& renderer, const Transform& world, const DrawState& state) override;

 private:
  Rect rect_;
  Color4B colour_;
};

}  // namespace engine
