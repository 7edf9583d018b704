/*
 * Checks how opacity and colour pass from a parent node to its children, and that a colour layer's
 * fill stays out of that.
 */
#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/sprite.h"

namespace {

using namespace engine;

TEST(Appearance, OpacityAndColourPassDownToChildren) {
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  parent->setColor({255, 0, 0});
  child->setOpacity(128);
  // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, cut to 64.
  EXPECT_EQ(child->displayedOpacity(), 64);
  EXPECT_EQ(child->displayedColor(), (Color3B{255, 0, 0}));
}

TEST(Appearance, AColourLayerDimsOnlyItsOwnFill) {
  auto dim = LayerColor::create({0, 0, 0, 100}, {1280, 768});
  auto panel = Node::create();
  dim->addChild(panel);
  EXPECT_EQ(panel->displayedOpacity(), 255);
  EXPECT_EQ(panel->displayedColor(), (Color3B{255, 255, 255}));
}

}  // namespace
