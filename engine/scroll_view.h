// Scrolling views: a view of fixed size showing part of a larger inner container, dragged by
// touch, with bounce at the ends and a little inertia. ScrollView scrolls vertically by
// default; ListView lays out its items in a horizontal row.
#pragma once

#include <memory>
#include <vector>

#include "engine/widget.h"

namespace engine {

class ScrollView : public Widget {
 public:
  enum class Direction { Vertical, Horizontal };

  static std::shared_ptr<ScrollView> create();
  ScrollView();

  void setDirection(Direction d) { direction_ = d; }
  Direction direction() const { return direction_; }
  // The view's own size; the inner container is at least as large.
  void setViewSize(Size size);
  // Sets the inner container's size and shows its top (vertical) or left (horizontal) end.
  void setInnerContainerSize(Size size);
  Node& innerContainer() { return *inner_; }
  const Node& innerContainer() const { return *inner_; }
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  // A bar along the far edge (the right of a vertical view, the bottom of a horizontal one)
  // whose thumb shows how much of the inner container the view shows and where: a sign that
  // more follows. Shown by default, when the container is larger than the view.
  void setScrollBarEnabled(bool on) { scrollBar_ = on; }
  bool isScrollBarEnabled() const { return scrollBar_; }

  // Scrolls so that `percent` of the scrollable range lies before the view (0: top or left
  // end, 100: bottom or right end) over `duration` seconds (0: at once).
  void scrollToPercentVertical(float percent, double duration);
  void scrollToPercentHorizontal(float percent, double duration);
  // How far the inner container is scrolled along the direction, in percent.
  float scrolledPercent() const;

  void addChild(NodePtr child, int zOrder = 0) { inner_->addChild(std::move(child), zOrder); }
  void addChild(NodePtr child, int zOrder, int tag) {
    inner_->addChild(std::move(child), zOrder, tag);
  }

  bool clipsChildren() const override { return true; }
  bool scrolls() const override { return true; }
  bool onTouchBegan(Vec2 world) override;
  void onTouchMoved(Vec2 world) override;
  void onTouchEnded(Vec2 world) override;
  void onTouchCancelled() override { dragging_ = false; }
  void update(double dt) override;
  void draw(Renderer& renderer, const Transform& world, const DrawState& state) override;

 protected:
  // The allowed range of the inner container's offset along the direction.
  float minOffset() const;
  float maxOffset() const { return 0; }
  float offset() const;
  void setOffset(float value);
  // Moves the inner container to the offset `target` over `duration` seconds (0: at once).
  void scrollToOffset(float target, double duration);

 private:
  float axis(Vec2 v) const { return direction_ == Direction::Vertical ? v.y : v.x; }
  void scrollToPercent(float percent, double duration);

  std::shared_ptr<Node> inner_;
  Direction direction_ = Direction::Vertical;
  bool bounce_ = false;
  bool scrollBar_ = true;
  bool dragging_ = false;
  Vec2 lastTouch_;
  float velocity_ = 0;  // design units per second, from the drag

  // A timed scroll to a target offset.
  bool tweening_ = false;
  float tweenFrom_ = 0, tweenTo_ = 0;
  double tweenTime_ = 0, tweenDuration_ = 0;
};

class ListView : public ScrollView {
 public:
  static std::shared_ptr<ListView> create();
  ListView() { setDirection(Direction::Horizontal); }

  void setItemsMargin(float margin) { margin_ = margin; }
  // A row narrower than the view starts at its right end (a right-to-left row, whose first
  // item is the rightmost) instead of its left.
  void setPackedToRight(bool right) { packedToRight_ = right; }
  void pushBackCustomItem(NodePtr item);
  const std::vector<NodePtr>& items() const { return items_; }
  // Lays the items out in a row, left to right, centred in the view's height; a row narrower
  // than the view sits at its left or, packed to the right, at its right.
  void refreshLayout();
  // Scrolls over `duration` seconds by as little as brings the item at `index` (of items(),
  // laid out) wholly into the view with a margin beside it; an item in view stays where it is.
  void scrollToShowItem(std::size_t index, double duration);

 private:
  std::vector<NodePtr> items_;
  float margin_ = 0;
  bool packedToRight_ = false;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;
using ListViewPtr = std::shared_ptr<ListView>;

}  // namespace engine
