/*
 * Builds scenes, colour layers and solid rectangles, draws the two fills, and reads class names
 * from run-time type information. LayerColor keeps its fill in the node's own colour and opacity,
 * so the draw state already carries it; SolidRect has a separate colour and modulates it by that
 * state.
 */
#include "engine/layer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/renderer.h"

namespace engine {

std::shared_ptr<LayerColor> LayerColor::create(Color4B colour, Size size) {
  auto layer = std::make_shared<LayerColor>();
  layer->setColor({colour.r, colour.g, colour.b});
  layer->setOpacity(colour.a);
  layer->setContentSize(size);
  return layer;
}

void LayerColor::draw(Renderer& renderer, const Transform& world, const DrawState& state) {
  if (state.opacity == 0) return;
  renderer.drawSolidRect({{0, 0}, contentSize()}, world, state.rgba());
}

std::shared_ptr<Scene> Scene::create(Size visibleSize) {
  auto scene = std::make_shared<Scene>();
  scene->setContentSize(visibleSize);
  return scene;
}

std::string Scene::screenName() const {
  for (const auto& child : children())
    if (dynamic_cast<const Layer*>(child.get())) return className(*child);
  // With no Layer among the children, the first child gives the name.
  return children().empty() ? "Scene" : className(*children().front());
}

std::string className(const Node& node) {
  const char* mangled = typeid(node).name();
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free. If it fails, the mangled name is
  // used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::shared_ptr<SolidRect> SolidRect::create(Vec2 from, Vec2 to, Color4B colour) {
  auto shape = std::make_shared<SolidRect>();
  // The corners may come in either order: (30, 5) and (10, 25) give origin (10, 5) and size 20 by
  // 20.
  shape->rect_ = {{std::min(from.x, to.x), std::min(from.y, to.y)},
                  {std::abs(to.x - from.x), std::abs(to.y - from.y)}};
  shape->colour_ = colour;
  return shape;
}

void SolidRect::draw(Renderer& renderer, const Transform& world, const DrawState& state) {
  const Color4B c = state.modulate(colour_);
  if (c.a == 0) return;
  renderer.drawSolidRect(rect_, world, c);
}

}  // namespace engine
