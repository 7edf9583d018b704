// The scene-graph node: placement in its parent, children in z-order, cascading opacity and
// colour, running actions and timers. Nodes are owned by their parent (shared ownership);
// a node's actions and timers advance only while it is part of the running scene.
//
// Placement: `position` is where the anchor point sits in the parent's content coordinates
// (origin at the parent's lower-left corner). Rotation is in degrees, clockwise.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Action;
class Node;
class Renderer;
using ActionPtr = std::shared_ptr<Action>;
using NodePtr = std::shared_ptr<Node>;

// Opacity and colour handed down while drawing.
struct DrawState {
  std::uint8_t opacity = 255;
  Color3B color;
  Color4B rgba() const { return {color.r, color.g, color.b, opacity}; }
  // A colour of the node's own (text, shape) under this state's tint and opacity.
  Color4B modulate(Color4B own) const {
    return {multiplyChannel(own.r, color.r), multiplyChannel(own.g, color.g),
            multiplyChannel(own.b, color.b), multiplyChannel(own.a, opacity)};
  }
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  static std::shared_ptr<Node> create() { return std::make_shared<Node>(); }
  Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();
  // How many nodes exist in the whole program now: what a long run watches for leaks.
  static std::size_t liveCount();

  // --- Hierarchy --------------------------------------------------------------------------
  void addChild(NodePtr child, int zOrder = 0);
  void addChild(NodePtr child, int zOrder, int tag);
  void removeChild(Node* child);
  void removeFromParent();
  void removeAllChildren();
  Node* parent() const { return parent_; }
  // Children in drawing order: by z-order, then by the order they were added.
  const std::vector<NodePtr>& children() const { return children_; }
  Node* childByTag(int tag) const;
  Node* childByName(const std::string& name) const;

  // --- Placement --------------------------------------------------------------------------
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  Vec2 position() const { return position_; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 anchorPoint() const { return anchor_; }
  void setContentSize(Size s) { contentSize_ = s; }
  Size contentSize() const { return contentSize_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  // The uniform scale; meaningful when both scales are equal.
  float scale() const { return scaleX_; }
  void setRotation(float degrees) { rotation_ = degrees; }
  float rotation() const { return rotation_; }
  void setLocalZOrder(int z);
  int localZOrder() const { return zOrder_; }

  // The rectangle the node covers in its parent's coordinates (axis-aligned bounds).
  Rect boundingBox() const;
  Transform nodeToParentTransform() const;
  Transform nodeToWorldTransform() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;

  // --- Appearance -------------------------------------------------------------------------
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // Visible itself and through every ancestor.
  bool isVisibleInTree() const;
  void setOpacity(std::uint8_t o) { opacity_ = o; }
  std::uint8_t opacity() const { return opacity_; }
  std::uint8_t displayedOpacity() const;
  void setColor(Color3B c) { color_ = c; }
  Color3B color() const { return color_; }
  Color3B displayedColor() const;

  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& name() const { return name_; }

  // --- Actions ----------------------------------------------------------------------------
  // The action starts counting from the frame after this call.
  void runAction(ActionPtr action);
  // Cancels every running action, with their pending steps and call-backs.
  void stopAllActions();
  void stopAction(const ActionPtr& action);
  std::size_t numberOfRunningActions() const { return actions_.size(); }

  // --- Timers -----------------------------------------------------------------------------
  // Calls `step` every `interval` seconds (0: every frame) until unscheduled; replaces a timer
  // with the same key.
  void schedule(std::function<void(double)> step, double interval, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAll();
  bool isScheduled(const std::string& key) const;
  // Calls update(dt) every frame.
  void scheduleUpdate() { updateScheduled_ = true; }
  void unscheduleUpdate() { updateScheduled_ = false; }
  virtual void update(double dt) { (void)dt; }

  // --- Life -------------------------------------------------------------------------------
  // True while the node is part of the running scene.
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();

  // --- Drawing and touches ----------------------------------------------------------------
  void visit(Renderer& renderer, const Transform& parentWorld, const DrawState& parentState);
  virtual void draw(Renderer& renderer, const Transform& world, const DrawState& state);
  // Descendants are drawn and touched only inside this node's content rectangle.
  virtual bool clipsChildren() const { return false; }
  // Whether the node's opacity and colour pass on to its children (true for most nodes).
  virtual bool cascadesAppearance() const { return true; }
  // The picture the node shows now (an asset name), for scripts and tests; empty if none.
  virtual std::string currentPicture() const { return {}; }

  // Frame stepping, driven by the director once per frame for every running node.
  void armForFrame();
  void stepActions(double dt);
  void stepTimers(double dt);

 private:
  struct Timer {
    std::string key;
    std::function<void(double)> step;
    double interval = 0;
    double elapsed = 0;
    bool armed = false;
  };
  struct RunningAction {
    ActionPtr action;
    bool armed = false;
  };

  void sortChildren();
  void setRunningTree(bool running);

  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  int zOrder_ = 0;
  std::uint64_t arrival_ = 0;      // insertion rank among siblings, for a stable z-order
  std::uint64_t nextArrival_ = 0;  // next rank handed to a child
  bool childrenDirty_ = false;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  Color3B color_;
  int tag_ = -1;
  std::string name_;

  std::vector<RunningAction> actions_;
  std::vector<Timer> timers_;
  bool updateScheduled_ = false;
  bool running_ = false;
};

}  // namespace engine
