/*
 * Finds what a touch reaches by listing the touchable widgets in drawing order and searching from
 * the end, so the one drawn last wins. The list is built anew for each search. `reachableWidgets`
 * runs `touchTarget` at a candidate's centre, so a search by name and a touch follow the same
 * rules.
 */
#include "engine/input.h"

namespace engine {

namespace {

// The climb starts at the parent, so a node's own clipping does not count against it.
bool insideClips(const Node& node, Vec2 world) {
  for (const Node* p = node.parent(); p; p = p->parent()) {
    if (!p->clipsChildren()) continue;
    const Vec2 local = p->convertToNodeSpace(world);
    if (!Rect{{0, 0}, p->contentSize()}.contains(local)) return false;
  }
  return true;
}

// Drawing order: children below zero, the node, then the other children.
void collect(Node& node, std::vector<Widget*>& out) {
  if (!node.isVisible()) return;
  const auto& children = node.children();
  // Both loops share one iterator and rely on children sorted by z order: -1, 0, 2 gives the child
  // at -1, the node, then 0 and 2.
  auto it = children.begin();
  for (; it != children.end() && (*it)->localZOrder() < 0; ++it) collect(**it, out);
  if (auto* w = dynamic_cast<Widget*>(&node); w && w->acceptsTouches()) out.push_back(w);
  for (; it != children.end(); ++it) collect(**it, out);
}

}  // namespace

bool Widget::hitTest(Vec2 world) const {
  const Size size = contentSize();
  if (size.width <= 0 || size.height <= 0) return false;
  const Transform t = nodeToWorldTransform();
  if (t.a * t.d - t.b * t.c == 0) return false;  // scaled to nothing
  return Rect{{0, 0}, size}.contains(t.inverse().apply(world)) && insideClips(*this, world);
}

std::vector<Widget*> touchableWidgets(Node& root) {
  std::vector<Widget*> out;
  collect(root, out);
  return out;
}

Widget* touchTarget(Node& root, Vec2 world) {
  const auto widgets = touchableWidgets(root);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    if ((*it)->hitTest(world)) return *it;
  return nullptr;
}

Widget* scrollingAncestor(const Widget& widget) {
  for (Node* p = widget.parent(); p; p = p->parent())
    if (auto* w = dynamic_cast<Widget*>(p); w && w->scrolls()) return w;
  return nullptr;
}

Vec2 centreOf(const Widget& widget) {
  const Size s = widget.contentSize();
  return widget.convertToWorldSpace({s.width / 2, s.height / 2});
}

std::vector<Widget*> reachableWidgets(Node& root, const std::string& pictureOrName, Size visible) {
  std::vector<Widget*> found;
  const auto widgets = touchableWidgets(root);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    Widget* w = *it;
    if (w->currentPicture() != pictureOrName && w->name() != pictureOrName) continue;
    // A child can only touch what is on the screen.
    const Vec2 c = centreOf(*w);
    if (c.x < 0 || c.y < 0 || c.x > visible.width || c.y > visible.height) continue;
    // A widget covered at its centre by another that takes the touch is left out, even if its
    // edges are free.
    if (touchTarget(root, c) == w) found.push_back(w);
  }
  return found;
}

}  // namespace engine
