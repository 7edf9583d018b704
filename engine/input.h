// Hit testing: which widget a touch at a world point reaches. A touch goes to the topmost
// visible widget that accepts touches and whose content rectangle, seen through every
// transform above it, holds the point; it must also lie inside every clipping ancestor.
// Invisible nodes hide their whole subtree. What else a widget needs before it takes a touch is
// its kind's rule (`Widget::acceptsTouches`): a button must be seen, half opaque and half grown.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/widget.h"

namespace engine {

// The widget a touch at `world` reaches, or nullptr.
Widget* touchTarget(Node& root, Vec2 world);

// Every widget that could take a touch, in drawing order (the last one is the topmost).
std::vector<Widget*> touchableWidgets(Node& root);

// The centre of a widget's content rectangle, in world coordinates.
Vec2 centreOf(const Widget& widget);

// The widgets, from the top, whose current picture or name is `pictureOrName`, whose centre lies
// inside the visible area (origin at the lower-left corner) and that a touch at their centre
// would reach: what a child could touch by that name.
std::vector<Widget*> reachableWidgets(Node& root, const std::string& pictureOrName, Size visible);

// The nearest ancestor of `widget` that scrolls, or nullptr.
Widget* scrollingAncestor(const Widget& widget);

}  // namespace engine
