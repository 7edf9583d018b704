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
