// What the parent-area screen tests share: finding the node that shows a picture in the
// running scene, where a node sits on the screen, and the event-log time stamp of a moment.
#pragma once

#include <cstdio>
#include <string>

#include "engine/director.h"
#include "engine/node.h"

namespace parents_testing {

// The first node, in drawing order, under `root` whose current picture is `picture`.
inline engine::Node* findShowing(engine::Node& root, const std::string& picture) {
  if (root.currentPicture() == picture) return &root;
  for (const auto& child : root.children())
    if (engine::Node* found = findShowing(*child, picture)) return found;
  return nullptr;
}

inline engine::Node* findShowing(engine::Director& director, const std::string& picture) {
  return director.runningScene() ? findShowing(*director.runningScene(), picture) : nullptr;
}

// The screen point where the node's anchor sits.
inline engine::Vec2 onScreen(const engine::Node& node) {
  const engine::Size s = node.contentSize();
  const engine::Vec2 a = node.anchorPoint();
  return node.convertToWorldSpace({s.width * a.x, s.height * a.y});
}

// The node's size on the screen, through every scale above it (no rotation).
inline engine::Size sizeOnScreen(const engine::Node& node) {
  const engine::Size s = node.contentSize();
  const engine::Vec2 lowerLeft = node.convertToWorldSpace({0, 0});
  const engine::Vec2 upperRight = node.convertToWorldSpace({s.width, s.height});
  return {upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

// A time as the event log writes it.
inline std::string stamp(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// The two ways back from a screen of the parents' area: the on-screen button, pressed
// visibly, or the Back key, without the press.
struct BackWay {
  const char* name;
  bool byButton;
  float smallestScale;  // 0.8: the button was pressed visibly
};

inline const BackWay kBackWays[] = {{"Button", true, 0.8f}, {"BackKey", false, 1.0f}};

}  // namespace parents_testing
