#include "engine/scroll_view.h"

#include <gtest/gtest.h>

#include "../support/harness.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace {

using namespace engine;

TEST(ListView, LaysItemsOutLeftToRightAndScrollsToTheRightEnd) {
  testing_support::Harness h;
  h.files.picture("item.png", 100, 80);
  auto scene = Scene::create({1280, 768});
  auto list = ListView::create();
  list->setViewSize({250, 100});
  list->setItemsMargin(10);
  for (int i = 0; i < 5; ++i) list->pushBackCustomItem(Sprite::create(h.assets(), "item.png"));
  list->refreshLayout();
  scene->addChild(list);
  h.director().runWithScene(scene);
  const auto& items = list->items();
  EXPECT_FLOAT_EQ(items[0]->position().x, 50);
  EXPECT_FLOAT_EQ(items[1]->position().x, 160);
  EXPECT_FLOAT_EQ(items[4]->position().x, 490);
  EXPECT_FLOAT_EQ(items[4]->position().y, 50);
  EXPECT_FLOAT_EQ(list->innerContainer().contentSize().width, 540);
  EXPECT_FLOAT_EQ(list->innerContainer().position().x, 0);
  list->scrollToPercentHorizontal(100, 0.1);
  h.runner.wait(0.05);
  EXPECT_GT(list->innerContainer().position().x, -290);
  h.runner.wait(0.05);
  EXPECT_FLOAT_EQ(list->innerContainer().position().x, -290);  // the last item at the right
  EXPECT_FLOAT_EQ(list->scrolledPercent(), 100);
}

// A right-to-left row narrower than its view starts at the view's right end, and a row wider
// than the view is laid out as ever.
TEST(ListView, PackedToTheRightARowNarrowerThanTheViewEndsAtItsRightEnd) {
  testing_support::Harness h;
  h.files.picture("item.png", 100, 80);
  const struct {
    int items;
    float firstX, lastX, inner;
  } cases[] = {{2, 590, 700, 750}, {8, 50, 820, 870}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items");
    auto scene = Scene::create({1280, 768});
    auto list = ListView::create();
    list->setViewSize({750, 100});
    list->setItemsMargin(10);
    list->setPackedToRight(true);
    for (int i = 0; i < c.items; ++i)
      list->pushBackCustomItem(Sprite::create(h.assets(), "item.png"));
    list->refreshLayout();
    scene->addChild(list);
    h.director().runWithScene(scene);
    const auto& items = list->items();
    EXPECT_FLOAT_EQ(items.front()->position().x, c.firstX);
    EXPECT_FLOAT_EQ(items.back()->position().x, c.lastX);
    EXPECT_FLOAT_EQ(list->innerContainer().contentSize().width, c.inner);
  }
}

// Items 100 wide, 10 apart, in a view 250 wide: the row is 540 wide and scrolls from 0 to
// -290. Showing an item moves the row by as little as brings it in with its margin; an item in
// view (even one pulsing smaller) leaves the row where it is.
TEST(ListView, ShowingAnItemScrollsByAsLittleAsBringsItIn) {
  testing_support::Harness h;
  h.files.picture("item.png", 100, 80);
  const struct {
    float from;
    std::size_t item;
    float scale, to;
  } cases[] = {
      {0, 0, 1, 0},           // in view
      {0, 1, 1, 0},           // 110..210 with its margin 100..220 fits 0..250
      {0, 2, 1, -80},         // 220..320: its right edge and margin at 330 come to 250
      {0, 4, 0.88f, -290},    // the last, clamped at the end of the row
      {-290, 0, 1, 0},        // back to the first
      {-290, 2, 1, -210},     // 220..320: its left edge less the margin at 210 comes to 0
      {-150, 2, 0.88f, -150}  // in view: 220..320 lies within 150..400
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " from " << c.from);
    auto scene = Scene::create({1280, 768});
    auto list = ListView::create();
    list->setViewSize({250, 100});
    list->setItemsMargin(10);
    for (int i = 0; i < 5; ++i) list->pushBackCustomItem(Sprite::create(h.assets(), "item.png"));
    list->refreshLayout();
    scene->addChild(list);
    h.director().runWithScene(scene);
    list->innerContainer().setPositionX(c.from);
    list->items()[c.item]->setScale(c.scale);
    list->scrollToShowItem(c.item, 0.2);
    h.runner.wait(0.1);
    EXPECT_FLOAT_EQ(list->innerContainer().position().x, (c.from + c.to) / 2) << "half way";
    h.runner.wait(0.1);
    EXPECT_FLOAT_EQ(list->innerContainer().position().x, c.to);
  }
}

TEST(ScrollView, OpensAtTheTopAndBouncesBackFromBeyondTheEnd) {
  testing_support::Harness h;
  auto scene = Scene::create({1280, 768});
  auto view = ScrollView::create();
  view->setViewSize({200, 100});
  view->setInnerContainerSize({200, 400});
  view->setBounceEnabled(true);
  scene->addChild(view);
  h.director().runWithScene(scene);
  EXPECT_FLOAT_EQ(view->innerContainer().position().y, -300);
  EXPECT_FLOAT_EQ(view->scrolledPercent(), 0);
  // Drag down past the top: the view gives a little, then springs back.
  h.director().touchBegan({100, 50});
  h.director().touchMoved({100, 20});
  h.director().touchEnded({100, 10});
  EXPECT_LT(view->innerContainer().position().y, -300);
  h.runner.wait(1);
  EXPECT_FLOAT_EQ(view->innerContainer().position().y, -300);
}

}  // namespace
