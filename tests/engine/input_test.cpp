/*
 * Builds small scenes of buttons, menus, scroll views and key layers on a headless harness, sends
 * them touches and keys, and checks which node reacts. A button's listener appends its name to a
 * shared click list, so a test compares that list with the names it expects. Touches go in as a
 * whole tap through the runner, or as separate began, moved and ended calls on the director when
 * something must change between them. The scene has to be running before input is sent, which the
 * fixture's constructor sees to.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/harness.h"
#include "engine/button.h"
#include "engine/layer.h"
#include "engine/scroll_view.h"

namespace {

using namespace engine;

// The harness is declared first and so destroyed last, after the scene handle and the click list.
// Each test gets a new fixture, so no clicks or nodes carry over from one test to another.
struct InputTest : ::testing::Test {
  InputTest() {
    // The picture has to be registered before a button is created from it. Its 40 x 20 size
    // underlies the hit points and the local centre (20, 10) used below.
    h.files.picture("b.png", 40, 20);
    scene = Scene::create(h.director().visibleSize());
    h.director().runWithScene(scene);
  }
  ButtonPtr button(const std::string& name) {
    auto b = Button::create(h.assets(), "b.png");
    // The name is captured by value because the listener outlives this call, while the click list
    // is reached through the fixture.
    b->setClickListener([this, name](Node&) { clicks.push_back(name); });
    return b;
  }
  // A parent at (400, 300), 200 x 200, anchored at its centre and scaled by 2, so that its
  // local origin is at (200, 100) and one local unit is two screen units.
  NodePtr scaledParent() {
    auto p = Node::create();
    p->setContentSize({200, 200});
    p->setAnchorPoint({0.5f, 0.5f});
    p->setPosition(400, 300);
    p->setScale(2);
    scene->addChild(p);
    return p;
  }

  testing_support::Harness h;
  ScenePtr scene;
  std::vector<std::string> clicks;
};

TEST_F(InputTest, HitTestingFollowsScaledAnchoredAndRotatedParents) {
  auto parent = scaledParent();
  auto b = button("b");
  b->setPosition(50, 50);  // the centre lands at (300, 200); the button is 80 x 40 on screen
  parent->addChild(b);
  struct Case {
    Vec2 point;
    float rotation;
    bool hit;
  };
  // Unrotated, the button covers x 260 to 340 and y 180 to 220 on screen, so 335 hits and 345
  // misses. Turned by 90 degrees it covers x 280 to 320 and y 160 to 240, so (300, 235) now hits
  // and (335, 200) now misses. Hit testing therefore has to undo the button's rotation as well as
  // the parent's scale and anchor.
  const Case cases[] = {
      {{300, 200}, 0, true},   {{335, 200}, 0, true},  {{345, 200}, 0, false},
      {{300, 215}, 0, true},   {{300, 225}, 0, false}, {{300, 235}, 90, true},
      {{335, 200}, 90, false}, {{300, 165}, 90, true},
  };
  // One button serves every case, so its rotation is set each time, back to 0 included.
  for (const auto& c : cases) {
    b->setRotation(c.rotation);
    EXPECT_EQ(touchTarget(*scene, c.point) == b.get(), c.hit)
        << c.point.x << "," << c.point.y << " rotation " << c.rotation;
  }
}

TEST_F(InputTest, ATapClicksOnlyTheTopmostButton) {
  auto under = button("under");
  auto over = button("over");
  under->setPosition(100, 100);
  over->setPosition(100, 100);
  scene->addChild(under, 1);  // a higher z-order wins over a later arrival
  scene->addChild(over, 0);
  h.runner.tap({100, 100});
  EXPECT_EQ(clicks, std::vector<std::string>{"under"});
}

TEST_F(InputTest, InvisibleParentsDisabledAndUnseenButtonsTakeNoTouch) {
  auto parent = Node::create();
  scene->addChild(parent);
  auto hidden = button("hidden");
  hidden->setPosition(100, 100);
  parent->addChild(hidden);
  parent->setVisible(false);
  auto disabled = button("disabled");
  disabled->setPosition(300, 100);
  disabled->setEnabled(false);
  scene->addChild(disabled);
  auto faded = button("faded");
  faded->setPosition(500, 100);
  faded->setOpacity(0);  // fully transparent: nothing a child could see
  scene->addChild(faded);
  auto shown = button("shown");
  shown->setPosition(700, 100);
  scene->addChild(shown);
  // Each button has its own x, far enough apart that one tap can reach only one of them. A wrong
  // click then names the condition that was ignored.
  for (float x : {100, 300, 500, 700}) h.runner.tap({x, 100});
  EXPECT_EQ(clicks, std::vector<std::string>{"shown"});
}

// A button takes touches once it is drawn at least half opaque and at least half its size,
// what its parents do to it included; a dimming colour layer's alpha is its fill's alone.
TEST_F(InputTest, AButtonTakesTouchesOnlyOnceHalfOpaqueAndHalfGrown) {
  // The parent's opacity is used as the fill's alpha when the parent is a colour layer, and as
  // ordinary node opacity otherwise.
  struct Case {
    const char* name;
    std::uint8_t opacity, parentOpacity;
    float scaleX, scaleY, parentScale, rotation;
    bool colourLayerParent;
    bool takes;
  };
  // The cases sit on both sides of each limit. Opacity 127 is refused and 128 taken; a parent at
  // 120 leaves a full button at 120, which is refused. Scales multiply down the tree: 0.8 in a
  // parent at 0.7 gives 0.56 and passes, though 0.4 alone does not. One short axis is enough to
  // refuse, as with 1 by 0.3, and a mirrored button counts by the size of its scale, not its sign.
  const Case cases[] = {
      {"whole", 255, 255, 1, 1, 1, 0, false, true},
      {"just under half opaque", 127, 255, 1, 1, 1, 0, false, false},
      {"half opaque", 128, 255, 1, 1, 1, 0, false, true},
      {"under a half-faded parent", 255, 120, 1, 1, 1, 0, false, false},
      {"in a dimming layer of alpha 100", 255, 100, 1, 1, 1, 0, true, true},
      {"just under half grown", 255, 255, 0.49f, 0.49f, 1, 0, false, false},
      {"half grown", 255, 255, 0.5f, 0.5f, 1, 0, false, true},
      {"flattened", 255, 255, 1, 0.3f, 1, 0, false, false},
      {"in a parent at 0.4", 255, 255, 1, 1, 0.4f, 0, false, false},
      {"grown to 0.8 in a parent at 0.7", 255, 255, 0.8f, 0.8f, 0.7f, 0, false, true},
      {"turned, at 0.6", 255, 255, 0.6f, 0.6f, 1, 30, false, true},
      {"mirrored", 255, 255, -1, 1, 1, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    NodePtr parent = c.colourLayerParent
                         ? NodePtr(LayerColor::create({0, 0, 0, c.parentOpacity}, {800, 600}))
                         : Node::create();
    if (!c.colourLayerParent) parent->setOpacity(c.parentOpacity);
    parent->setScale(c.parentScale);
    scene->addChild(parent);
    auto b = button("b");
    b->setPosition(100, 100);
    b->setOpacity(c.opacity);
    b->setScaleX(c.scaleX);
    b->setScaleY(c.scaleY);
    b->setRotation(c.rotation);
    parent->addChild(b);
    EXPECT_EQ(b->acceptsTouches(), c.takes);
    // The local point (20, 10) is the middle of the picture. Converting it through the button's
    // own transforms keeps the tap on the button at any scale or rotation, so a missing click
    // comes from the refusal and not from a miss.
    h.runner.tap(b->convertToWorldSpace({20, 10}));
    EXPECT_EQ(clicks.size(), c.takes ? 1u : 0u);
    // Without this, buttons of earlier cases would stay in the scene and could take a later case's
    // tap.
    scene->removeChild(parent.get());
  }
}

// The state is checked at release too: a touch that began on a working button gives no click if
// the button is disabled, or made transparent, before the finger lifts.
TEST_F(InputTest, AButtonSwitchedOffUnderTheFingerDoesNothingWhenReleased) {
  auto b = button("b");
  b->setPosition(100, 100);
  scene->addChild(b);
  h.director().touchBegan({100, 100});
  b->setEnabled(false);
  h.director().touchEnded({100, 100});
  // The button must work again before the second touch, or that touch would be refused at its
  // start and the opacity change would go untested.
  b->setEnabled(true);
  h.director().touchBegan({100, 100});
  b->setOpacity(0);
  h.director().touchEnded({100, 100});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, DisabledMenusSwitchOffTheirItems) {
  auto menu = Menu::create();
  scene->addChild(menu);
  auto item =
      MenuItem::create(h.assets(), "b.png", "b.png", [this](Node&) { clicks.push_back("item"); });
  item->setPosition(100, 100);
  menu->addChild(item);
  menu->setEnabled(false);
  h.runner.tap({100, 100});
  menu->setEnabled(true);
  h.runner.tap({100, 100});
  // Two taps at one place give one click: the menu's switch blocks the item without changing the
  // item itself, and turning it back on is enough to restore it.
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(InputTest, ButtonsOutsideAScrollViewsBoundsAreNotReached) {
  auto view = ScrollView::create();
  // The view shows 100 of the container's 400 units, at first those from y 300 to 400. A child at
  // y 350 therefore appears at screen y 50, while one at y 50 lies 250 units below the screen's
  // bottom edge.
  view->setViewSize({200, 100});
  view->setInnerContainerSize({200, 400});
  view->setPosition(0, 0);
  scene->addChild(view);
  auto inside = button("inside");
  inside->setPosition(100, 350);  // the top of the inner container shows first
  view->addChild(inside);
  auto below = button("below");
  below->setPosition(100, 50);
  view->addChild(below);
  h.runner.tap(inside->convertToWorldSpace({20, 10}));
  h.runner.tap(below->convertToWorldSpace({20, 10}));
  EXPECT_EQ(clicks, std::vector<std::string>{"inside"});
  // Both buttons show the same picture, so the count of one confirms that the clipped button is
  // left out of the runner's search as well.
  EXPECT_EQ(h.runner.touchableCount("b.png"), 1);
}

TEST_F(InputTest, DraggingInsideAScrollViewScrollsInsteadOfClicking) {
  auto view = ScrollView::create();
  view->setViewSize({200, 100});
  view->setInnerContainerSize({200, 400});
  scene->addChild(view);
  auto b = button("b");
  b->setPosition(100, 350);
  view->addChild(b);
  const float before = view->innerContainer().position().y;
  // The touch starts on the button, whose centre shows at (100, 50), so a plain press and release
  // here would click. The 40 units of upward movement turn it into a scroll, which cancels the
  // click and raises the inner container.
  h.director().touchBegan({100, 50});
  h.director().touchMoved({100, 70});
  h.director().touchMoved({100, 90});
  h.director().touchEnded({100, 90});
  EXPECT_TRUE(clicks.empty());
  EXPECT_GT(view->innerContainer().position().y, before);
}

// A layer that records the key releases it hears and can stop them there. The list belongs to the
// test and must be set before a key arrives, since it is used without a check.
struct KeyLayer : Layer {
  std::vector<int>* heard;
  bool handles;
  std::string name;
  void onKeyReleased(KeyEvent& e) override {
    // The last digit tells whether this layer handles keys: code 6 gives 61 when handled and 60
    // when passed on.
    heard->push_back(e.keyCode * 10 + (handles ? 1 : 0));
    if (handles) e.stopPropagation();
  }
};

TEST_F(InputTest, AKeyEventMarkedHandledGoesNoFurther) {
  std::vector<int> heard;
  auto bottom = std::make_shared<KeyLayer>();
  bottom->heard = &heard;
  bottom->handles = false;
  bottom->setKeyboardEnabled(true);
  auto top = std::make_shared<KeyLayer>();
  top->heard = &heard;
  top->handles = true;
  top->setKeyboardEnabled(true);
  scene->addChild(bottom);
  scene->addChild(top);
  h.runner.key(kKeyBack);
  // Both layers have the same z-order, so the one added last hears the key first. A single 61
  // shows that the bottom layer, which would have added 60, was never called.
  EXPECT_EQ(heard, std::vector<int>{61});
  top->handles = false;
  h.runner.key(kKeyBackspace);
  // With nobody stopping it, key code 7 reaches both layers and adds 70 twice. The list still
  // begins with the 61 of the first key.
  EXPECT_EQ(heard, (std::vector<int>{61, 70, 70}));
}

}  // namespace
