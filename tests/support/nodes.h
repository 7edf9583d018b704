// Finding the nodes of a scene by the picture they show or by their type, and where a node
// sits on the screen.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"

namespace testing_support {

// Every node under `root`, `root` included, showing `picture`, in drawing order.
inline void collectShowing(engine::Node& root, const std::string& picture,
                           std::vector<engine::Node*>& found) {
  if (root.currentPicture() == picture) found.push_back(&root);
  for (const auto& child : root.children()) collectShowing(*child, picture, found);
}

inline std::vector<engine::Node*> allShowing(engine::Node& root, const std::string& picture) {
  std::vector<engine::Node*> found;
  collectShowing(root, picture, found);
  return found;
}

// The first node under `root` showing `picture`, or nullptr.
inline engine::Node* findShowing(engine::Node& root, const std::string& picture) {
  const auto found = allShowing(root, picture);
  return found.empty() ? nullptr : found.front();
}

inline engine::Node* findShowing(engine::Director& director, const std::string& picture) {
  return director.runningScene() ? findShowing(*director.runningScene(), picture) : nullptr;
}

// The one node under `root` showing `picture`; fails the test when there is not exactly one.
inline engine::Node& showing(engine::Node& root, const std::string& picture) {
  const auto found = allShowing(root, picture);
  EXPECT_EQ(found.size(), 1u) << picture;
  if (found.empty()) throw std::runtime_error("nothing shows " + picture);
  return *found.front();
}

template <class T>
void collectOfType(engine::Node& node, std::vector<T*>& found) {
  if (auto* t = dynamic_cast<T*>(&node)) found.push_back(t);
  for (const auto& child : node.children()) collectOfType(*child, found);
}

template <class T>
std::vector<T*> allOfType(engine::Node& root) {
  std::vector<T*> found;
  collectOfType(root, found);
  return found;
}

template <class T>
std::vector<T*> childrenOfType(engine::Node& parent) {
  std::vector<T*> found;
  for (const auto& child : parent.children())
    if (auto* t = dynamic_cast<T*>(child.get())) found.push_back(t);
  return found;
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

// A screen size as a test names it: "1280x768".
inline std::string sizeName(engine::Size size) {
  return std::to_string(static_cast<int>(size.width)) + "x" +
         std::to_string(static_cast<int>(size.height));
}

inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

}  // namespace testing_support
