/*
 * Runs the scene tree: child order, placement, inherited look, actions, timers and drawing. A
 * parent shares ownership of its children, while a child's parent_ is a plain pointer that must be
 * cleared when the link ends. armForFrame() marks the actions and timers present at that moment,
 * and stepActions() and stepTimers() pass over unmarked ones, so what a call-back adds waits for
 * the next arming. Both also stop stepping once running_ is false, which happens when the node
 * leaves the running tree.
 */
#include "engine/node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/actions.h"
#include "engine/renderer.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-7;
constexpr auto multiply = multiplyChannel;
std::atomic<std::size_t> liveNodes{0};
}  // namespace

Node::Node() {
  ++liveNodes;
}

Node::~Node() {
  // A child held elsewhere can outlive this node and would otherwise keep a dangling parent_.
  for (auto& child : children_) child->parent_ = nullptr;
  --liveNodes;
}

std::size_t Node::liveCount() {
  return liveNodes;
}

// --- Hierarchy ------------------------------------------------------------------------------

void Node::addChild(NodePtr child, int zOrder) {
  addChild(std::move(child), zOrder, -1);
}

void Node::addChild(NodePtr child, int zOrder, int tag) {
  // A child that already has a parent is left where it is, not moved; it must be removed there
  // first.
  if (!child || child->parent_) return;
  child->parent_ = this;
  child->zOrder_ = zOrder;
  if (tag != -1) child->tag_ = tag;
  child->arrival_ = nextArrival_++;
  children_.push_back(child);
  childrenDirty_ = true;
  sortChildren();
  // Entering comes last, when the child has its parent and its place in the order. Under a node
  // that is not running, it waits until setRunningTree() reaches it.
  if (running_) child->onEnter();
}

void Node::removeChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const NodePtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  NodePtr keep = *it;  // the child may be destroyed only after it has left
  children_.erase(it);
  // parent_ is still set here, so code run on exit can reach the parent, though the child has
  // already left the list.
  if (keep->running_) keep->onExit();
  keep->parent_ = nullptr;
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
  // Taking the list away first means that code run by onExit() cannot disturb this loop; `old`
  // keeps the children alive until it ends.
  auto old = std::move(children_);
  children_.clear();
  for (auto& child : old) {
    if (child->running_) child->onExit();
    child->parent_ = nullptr;
  }
}

Node* Node::childByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::childByName(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  zOrder_ = z;
  if (parent_) {
    parent_->childrenDirty_ = true;
    parent_->sortChildren();
  }
}

void Node::sortChildren() {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
    // Equal z orders fall back to arrival: A, B, C added with z 0, 1, 0 are ordered A, C, B.
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

// --- Placement ------------------------------------------------------------------------------

Transform Node::nodeToParentTransform() const {
  const double radians = -rotation_ * std::numbers::pi / 180.0;  // clockwise is positive
  const float c = static_cast<float>(std::cos(radians));
  const float s = static_cast<float>(std::sin(radians));
  const Vec2 a{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  // With size 100 by 40, anchor (0.5, 0.5), position (200, 100), scale 1 and no rotation, `a` is
  // (50, 20), so tx becomes 150 and ty 80.
  Transform t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, 0, 0};
  // Translate so that the anchor point lands on the position.
  t.tx = position_.x - (t.a * a.x + t.c * a.y);
  t.ty = position_.y - (t.b * a.x + t.d * a.y);
  return t;
}

Transform Node::nodeToWorldTransform() const {
  Transform t = nodeToParentTransform();
  // Each parent multiplies from the left, so a point passes through this node's transform first
  // and the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
  return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
  return nodeToWorldTransform().apply(local);
}

Rect Node::boundingBox() const {
  return transformedBounds(nodeToParentTransform(), {{0, 0}, contentSize_});
}

// --- Appearance -----------------------------------------------------------------------------

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

std::uint8_t Node::displayedOpacity() const {
  std::uint8_t o = opacity_;
  for (const Node* p = parent_; p; p = p->parent_)
    if (p->cascadesAppearance()) o = multiply(o, p->opacity_);
  return o;
}

Color3B Node::displayedColor() const {
  Color3B c = color_;
  for (const Node* p = parent_; p; p = p->parent_)
    if (p->cascadesAppearance())
      c = {multiply(c.r, p->color_.r), multiply(c.g, p->color_.g), multiply(c.b, p->color_.b)};
  return c;
}

// --- Actions --------------------------------------------------------------------------------

void Node::runAction(ActionPtr action) {
  if (!action) return;
  action->start(this);
  actions_.push_back({std::move(action), false});
}

void Node::stopAllActions() {
  // Clearing the list is not enough: stepActions() may be walking its copy, and the cancelled mark
  // is what makes it skip these.
  for (auto& r : actions_) r.action->cancel();
  actions_.clear();
}

void Node::stopAction(const ActionPtr& action) {
  auto it = std::find_if(actions_.begin(), actions_.end(),
                         [&](const RunningAction& r) { return r.action == action; });
  if (it == actions_.end()) return;
  it->action->cancel();
  actions_.erase(it);
}

void Node::armForFrame() {
  for (auto& r : actions_) r.armed = true;
  for (auto& t : timers_) t.armed = true;
}

void Node::stepActions(double dt) {
  if (actions_.empty()) return;
  // Call-backs may start or stop actions of this node while we walk a copy of the list.
  const auto current = actions_;
  for (const auto& r : current) {
    if (!r.armed || r.action->cancelled() || !running_) continue;
    if (r.action->advance(dt) == Action::kRunning) continue;
    // Searched afresh because advance() may have changed actions_, even removed this very action.
    auto it = std::find_if(actions_.begin(), actions_.end(),
                           [&](const RunningAction& x) { return x.action == r.action; });
    if (it != actions_.end()) actions_.erase(it);
  }
}

// --- Timers ---------------------------------------------------------------------------------

void Node::schedule(std::function<void(double)> step, double interval, const std::string& key) {
  // A key names one timer at most, so scheduling it again replaces the old one and restarts its
  // elapsed time.
  unschedule(key);
  timers_.push_back({key, std::move(step), interval, 0.0, false});
}

void Node::unschedule(const std::string& key) {
  std::erase_if(timers_, [&](const Timer& t) { return t.key == key; });
}

void Node::unscheduleAll() {
  timers_.clear();
  updateScheduled_ = false;
}

bool Node::isScheduled(const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.key == key; });
}

void Node::stepTimers(double dt) {
  if (updateScheduled_ && running_) update(dt);
  if (timers_.empty()) return;
  // Keys are kept rather than iterators, because a step may add or remove timers. One replaced
  // under the same key is found again below, but is not armed and so waits.
  const auto keys = [&] {
    std::vector<std::string> k;
    for (const auto& t : timers_)
      if (t.armed) k.push_back(t.key);
    return k;
  }();
  for (const auto& key : keys) {
    auto it =
        std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.key == key; });
    if (it == timers_.end() || !it->armed || !running_) continue;
    it->elapsed += dt;
    // The epsilon absorbs rounding: ten steps of 0.1 add up to just under 1, yet must fire a
    // one-second timer.
    if (it->elapsed + kTimeEpsilon < it->interval) continue;
    const double interval = it->interval > 0 ? it->interval : dt;
    // A timer fires at most once a call and carries the rest over: with interval 0.5 and steps of
    // 0.3 it fires at 0.6 and keeps 0.1. max() drops the tiny negative rest of a firing that the
    // epsilon let through. Interval 0 fires on each step and passes on dt.
    it->elapsed = it->interval > 0 ? std::max(0.0, it->elapsed - it->interval) : 0.0;
    auto step = it->step;  // the timer may unschedule itself while it runs
    step(interval);
  }
}

// --- Life -----------------------------------------------------------------------------------

void Node::onEnter() {
  setRunningTree(true);
}

void Node::onExit() {
  setRunningTree(false);
}

void Node::setRunningTree(bool running) {
  running_ = running;
  // Walks a copy, since entering or leaving may change children_. A child already in the wanted
  // state is skipped, so it does not enter or leave twice.
  const auto children = children_;
  for (auto& child : children) {
    if (child->running_ == running) continue;
    if (running)
      child->onEnter();
    else
      child->onExit();
  }
}

// --- Drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Transform& parentWorld, const DrawState& parentState) {
  if (!visible_) return;
  const Transform world = parentWorld * nodeToParentTransform();
  const DrawState state{
      multiply(opacity_, parentState.opacity),
      {multiply(color_.r, parentState.color.r), multiply(color_.g, parentState.color.g),
       multiply(color_.b, parentState.color.b)}};
  // A node that does not cascade passes on what it received, so its own colour and opacity affect
  // its own drawing alone, as in displayedOpacity() and displayedColor().
  const DrawState& inherited = cascadesAppearance() ? state : parentState;
  auto it = children_.begin();
  for (; it != children_.end() && (*it)->zOrder_ < 0; ++it)
    (*it)->visit(renderer, world, inherited);
  draw(renderer, world, state);
  // Pushed after draw(), so the node's own drawing is not cut by its clip. The pop below must
  // balance it.
  if (clipsChildren()) renderer.pushClip({{0, 0}, contentSize_}, world);
  for (; it != children_.end(); ++it) (*it)->visit(renderer, world, inherited);
  if (clipsChildren()) renderer.popClip();
}

// A plain node draws nothing itself and serves to group and place its children.
void Node::draw(Renderer&, const Transform&, const DrawState&) {}

}  // namespace engine
