/*
 * Scrolls by moving one inner container along the scroll axis within the view; ListView adds a row
 * layout for its items. The offset is simply the container's coordinate on that axis, with
 * minOffset() as its lower end. Touches move it directly and leave a velocity, while
 * scrollToOffset starts a timed move. Each frame update advances the timed move or, with no finger
 * down, glides and springs back from beyond the ends. A new touch cancels a timed move, and a
 * timed move clears the velocity.
 */
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/renderer.h"

namespace engine {

namespace {
// How much an over-scrolled view resists the finger, and how fast it springs back.
constexpr float kOverscrollResistance = 0.35f;
constexpr float kSpringBackRate = 12.0f;  // per second
constexpr float kInertiaDecay = 4.0f;     // per second
// Exponential decay never reaches zero, so a glide at or below this speed is stopped.
constexpr float kMinVelocity = 5.0f;      // design units per second
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() {
  return std::make_shared<ScrollView>();
}

ScrollView::ScrollView() : inner_(Node::create()) {
  Node::addChild(inner_);
  scheduleUpdate();
}

void ScrollView::setViewSize(Size size) {
  // The view's size must be set first: the next call reads it to enlarge the container and to put
  // it back at its start.
  setContentSize(size);
  setInnerContainerSize(inner_->contentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
  const Size view = contentSize();
  // The container is never smaller than the view. A vertical view of 300 with content of 1000
  // starts at 300 - 1000 = -700, which brings the two top edges together.
  inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
  // Start at the top (vertical) or the left end (horizontal).
  if (direction_ == Direction::Vertical)
    inner_->setPosition(0, view.height - inner_->contentSize().height);
  else
    inner_->setPosition(0, 0);
}

float ScrollView::minOffset() const {
  const Size view = contentSize(), inner = inner_->contentSize();
  // Content that fits gives 0, hence no range to scroll; a view of 300 over content of 1000 gives
  // -700.
  return std::min(0.0f, direction_ == Direction::Vertical ? view.height - inner.height
                                                          : view.width - inner.width);
}

float ScrollView::offset() const {
  return direction_ == Direction::Vertical ? inner_->position().y : inner_->position().x;
}

void ScrollView::setOffset(float value) {
  if (direction_ == Direction::Vertical)
    inner_->setPositionY(value);
  else
    inner_->setPositionX(value);
}

void ScrollView::draw(Renderer& renderer, const Transform& world, const DrawState& state) {
  const Size view = contentSize();
  const bool vertical = direction_ == Direction::Vertical;
  const float shown = vertical ? view.height : view.width;
  const float whole = vertical ? inner_->contentSize().height : inner_->contentSize().width;
  if (!scrollBar_ || whole <= shown || shown <= 0) return;
  constexpr float kThickness = 12, kInset = 6, kShortest = 40;
  const float track = shown - 2 * kInset;
  // The thumb takes the share of the track that the view takes of the content, but at least 40
  // units: 300 shown of 1000 gives a track of 288 and a thumb of 86.4.
  const float thumb = std::max(kShortest, track * shown / whole);
  const float along = (track - thumb) * scrolledPercent() / 100;
  // Scales the bar's own alpha by the opacity handed down: 140 under 128 becomes 70.
  auto alpha = [&](int a) { return static_cast<std::uint8_t>(a * state.opacity / 255); };
  const Color4B trackColour{255, 255, 255, alpha(140)}, thumbColour{59, 42, 85, alpha(210)};
  if (vertical) {
    // The top end shows at 0 %, so the thumb runs down from the top.
    const float x = view.width - kInset - kThickness;
    renderer.drawSolidRect({{x, kInset}, {kThickness, track}}, world, trackColour);
    renderer.drawSolidRect({{x, kInset + track - along - thumb}, {kThickness, thumb}}, world,
                           thumbColour);
  } else {
    renderer.drawSolidRect({{kInset, kInset}, {track, kThickness}}, world, trackColour);
    renderer.drawSolidRect({{kInset + along, kInset}, {thumb, kThickness}}, world, thumbColour);
  }
}

float ScrollView::scrolledPercent() const {
  // Vertical: the top end shows at the lowest offset; horizontal: the left end at 0.
  const float range = -minOffset();
  // Nothing to scroll; this also avoids a division by zero.
  if (range <= 0) return 0;
  // With a lowest offset of -700, an offset of -525 is 25 % when vertical and 75 % when
  // horizontal. An over-scrolled view gives values below 0 or above 100.
  return direction_ == Direction::Vertical ? (offset() - minOffset()) / range * 100
                                           : -offset() / range * 100;
}

void ScrollView::scrollToPercentVertical(float percent, double duration) {
  if (direction_ == Direction::Vertical) scrollToPercent(percent, duration);
}

void ScrollView::scrollToPercentHorizontal(float percent, double duration) {
  if (direction_ == Direction::Horizontal) scrollToPercent(percent, duration);
}

void ScrollView::scrollToPercent(float percent, double duration) {
  const float p = std::clamp(percent, 0.0f, 100.0f) / 100;
  // The inverse of scrolledPercent: 25 % of a range of 700 gives -525 when vertical, -175 when
  // horizontal.
  scrollToOffset(direction_ == Direction::Vertical ? minOffset() * (1 - p) : minOffset() * p,
                 duration);
}

void ScrollView::scrollToOffset(float target, double duration) {
  // Otherwise an earlier glide would resume once the timed move ends. The target is used as given;
  // scrollToPercent and scrollToShowItem keep it in range themselves.
  velocity_ = 0;
  // A zero duration jumps at once and never reaches the division by tweenDuration_ in update.
  if (duration <= 0) {
    tweening_ = false;
    setOffset(target);
    return;
  }
  tweening_ = true;
  tweenFrom_ = offset();
  tweenTo_ = target;
  tweenTime_ = 0;
  tweenDuration_ = duration;
}

bool ScrollView::onTouchBegan(Vec2 world) {
  dragging_ = true;
  tweening_ = false;
  velocity_ = 0;
  lastTouch_ = world;
  return true;
}

void ScrollView::onTouchMoved(Vec2 world) {
  if (!dragging_) return;
  float delta = axis(world - lastTouch_);
  // Stored before the early return below, or the next move would count this distance again.
  lastTouch_ = world;
  const float lo = minOffset(), hi = maxOffset();
  const float next = offset() + delta;
  if (next < lo || next > hi) {
    if (!bounce_) {
      setOffset(std::clamp(next, lo, hi));
      return;
    }
    // The whole step is damped while the result lies beyond an end: a 10-unit drag moves the
    // content 3.5 units.
    delta *= kOverscrollResistance;
  }
  setOffset(offset() + delta);
  velocity_ = delta * 60;  // per frame to per second, at the usual frame rate
}

void ScrollView::onTouchEnded(Vec2 world) {
  // Must come before dragging_ is cleared, since onTouchMoved ignores points without a drag.
  onTouchMoved(world);
  dragging_ = false;
}

void ScrollView::update(double dt) {
  if (tweening_) {
    tweenTime_ += dt;
    // Linear progress, capped at 1 so that a long last frame cannot overshoot: from -700 to -525
    // in 0.5 s, the offset is -612.5 after 0.25 s.
    const double t = std::min(1.0, tweenTime_ / tweenDuration_);
    setOffset(tweenFrom_ + (tweenTo_ - tweenFrom_) * static_cast<float>(t));
    if (t >= 1) tweening_ = false;
    return;
  }
  if (dragging_) return;
  const float lo = minOffset(), hi = maxOffset();
  float o = offset();
  if (std::abs(velocity_) > kMinVelocity) {
    o += velocity_ * dt;
    // The exponential makes the slowdown per second independent of the frame rate; 500 units per
    // second falls to 5 in about 1.15 s.
    velocity_ *= std::exp(-kInertiaDecay * dt);
  } else {
    velocity_ = 0;
  }
  if (o < lo || o > hi) {
    velocity_ = 0;
    const float edge = std::clamp(o, lo, hi);
    // Shrinks only the part beyond the edge: 100 units over become about 82 after a sixtieth of a
    // second. The last half unit is snapped, as the decay alone would never arrive.
    o = edge + (o - edge) * std::exp(-kSpringBackRate * dt);
    if (std::abs(o - edge) < 0.5f) o = edge;
  }
  setOffset(o);
}

std::shared_ptr<ListView> ListView::create() {
  return std::make_shared<ListView>();
}

void ListView::pushBackCustomItem(NodePtr item) {
  // Copied here before the move below empties the pointer; items_ keeps the layout order.
  items_.push_back(item);
  addChild(std::move(item));
}

void ListView::refreshLayout() {
  // First pass: the row's width as scaled, with margins only between items. Three items of 100
  // with a margin of 10 make 320, leaving 180 spare in a view of 500.
  float row = 0;
  for (std::size_t i = 0; i < items_.size(); ++i)
    row += items_[i]->boundingBox().size.width + (i > 0 ? margin_ : 0);
  const float spare = std::max(0.0f, contentSize().width - row);
  float x = packedToRight_ ? spare : 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto& item = items_[i];
    const Rect box = item->boundingBox();
    if (i > 0) x += margin_;
    // Distance from the box's corner to the anchor, kept so that the box, not the anchor, lands at
    // x whatever the anchor point is.
    const Vec2 anchorOffset = item->position() - box.origin;
    item->setPosition(x + anchorOffset.x,
                      (contentSize().height - box.size.height) / 2 + anchorOffset.y);
    x += box.size.width;
  }
  // Read before setInnerContainerSize, which moves the container back to its start; the clamp then
  // fits the old offset to the new width.
  const float keep = offset();
  setInnerContainerSize({packedToRight_ ? row + spare : row, contentSize().height});
  setOffset(std::clamp(keep, minOffset(), 0.0f));
}

void ListView::scrollToShowItem(std::size_t index, double duration) {
  // An index out of range throws std::out_of_range.
  const Node& item = *items_.at(index);
  // The item's own width, whatever it is scaled to while it pulses.
  const float left = item.position().x - item.anchorPoint().x * item.contentSize().width - margin_;
  const float right = left + item.contentSize().width + 2 * margin_;
  const float shownFrom = -offset(), width = contentSize().width;
  // An item already in full view keeps the current offset. With a view of 500 at offset 0, an item
  // from 600 to 700 and a margin of 10 give right = 710 and a target of -210.
  float target = offset();
  if (left < shownFrom)
    target = -left;
  else if (right > shownFrom + width)
    target = width - right;
  // The clamp stops the outer margin of an end item from pulling the content past its end.
  scrollToOffset(std::clamp(target, minOffset(), maxOffset()), duration);
}

}  // namespace engine
