/*
 * Moves the app from frame to frame: scenes enter and leave, input goes to the running scene, and
 * one or two scenes are drawn. A scene change passes through startScene, which settles the touch
 * and the transition in progress before it swaps. While outgoing_ is set a transition runs: step
 * advances both scenes, draw mixes them, and input is dropped except for one kept Back key. Scenes
 * that have left wait in retired_ until the end of a step, so code of theirs still on the call
 * stack keeps its objects.
 */
#include "engine/director.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/widget.h"

namespace engine {

namespace {

// How far a finger must travel before a scroll view takes the touch from a button inside it.
constexpr float kScrollThreshold = 10.0f;

// Lists a node before its children. The shared pointers keep each listed node alive through the
// frame, even when an action or timer takes it out of the tree.
void collectRunning(Node& node, std::vector<NodePtr>& out) {
  out.push_back(node.shared_from_this());
  for (const auto& child : node.children()) collectRunning(*child, out);
}

void collectKeyboardLayers(Node& node, std::vector<std::shared_ptr<Layer>>& out) {
  if (auto* layer = dynamic_cast<Layer*>(&node); layer && layer->isKeyboardEnabled())
    out.push_back(std::static_pointer_cast<Layer>(layer->shared_from_this()));
  for (const auto& child : node.children()) collectKeyboardLayers(*child, out);
}

}  // namespace

const char* transitionName(TransitionKind kind) {
  switch (kind) {
    case TransitionKind::Fade:
      return "fade";
    case TransitionKind::FlipAngular:
      return "flip";
    case TransitionKind::SlideInLeft:
      return "slide-left";
    case TransitionKind::PageTurn:
      return "page-turn";
    case TransitionKind::None:
      break;
  }
  return "none";
}

// The member defaults give the design size; this call derives visibleSize_ from the real frame
// before a scene can ask for it.
Director::Director(Services services, Size frameSize) : services_(services), frameSize_(frameSize) {
  setDesignResolution(designSize_, FitPolicy::FixedWidth);
}

namespace {

// Child 1 alone, for a program that keeps no list of children.
class OnlyChild : public Children {
 public:
  Result<std::vector<Child>> all() override { return std::vector<Child>{kChildBeforeNames}; }
  Result<int> add(const std::string&, int) override { return refused(); }
  Result<void> rename(int, const std::string&) override { return refused(); }
  Result<void> remove(int) override { return refused(); }

 private:
  static Failure refused() { return Failure{"children: this program keeps one child only"}; }
};

}  // namespace

// The fallback holds no state, so one static object can serve every director.
Children& Director::children() {
  static OnlyChild only;
  return services_.children ? *services_.children : only;
}

Director::~Director() {
  cancelTouch();
  if (outgoing_) outgoing_->onExit();
  if (running_) running_->onExit();
}

// --- Fit ------------------------------------------------------------------------------------

void Director::setFrameSize(Size size) {
  frameSize_ = size;
  setDesignResolution(designSize_, policy_);
}

// One side of the design is kept and the other follows the frame's shape. For a 1920x1080 frame
// and a 1280x768 design, FixedWidth gives 1280x720 and FixedHeight about 1365x768.
void Director::setDesignResolution(Size design, FitPolicy policy) {
  designSize_ = design;
  policy_ = policy;
  // A frame without area would divide by zero or give a useless size, so the design itself counts
  // as visible until a real size comes.
  if (frameSize_.width <= 0 || frameSize_.height <= 0) {
    visibleSize_ = design;
    return;
  }
  if (policy == FitPolicy::FixedHeight)
    visibleSize_ = {frameSize_.width * design.height / frameSize_.height, design.height};
  else
    visibleSize_ = {design.width, frameSize_.height * design.width / frameSize_.width};
}

// The width alone is enough, since both policies keep the frame's proportions: 1920 pixels over
// 1280 units is 1.5 either way.
float Director::scaleFactor() const {
  return visibleSize_.width > 0 ? frameSize_.width / visibleSize_.width : 1.0f;
}

// --- Scenes ---------------------------------------------------------------------------------

void Director::runWithScene(ScenePtr scene) {
  startScene(std::move(scene), {});
}

void Director::replaceScene(ScenePtr scene, Transition transition) {
  startScene(std::move(scene), transition);
}

void Director::startScene(ScenePtr scene, const Transition& asked) {
  if (!scene || ended_) return;
  // A stand-in comes in at once: the transition asked for brings in the screen it waits for.
  auto* standIn = dynamic_cast<StandInScene*>(scene.get());
  if (standIn) standIn->keepTransition(asked);
  const Transition transition = standIn ? Transition{} : asked;
  cancelTouch();
  // A transition still running is cut short here, so there are never more than two scenes to step
  // and draw.
  if (outgoing_) finishTransition();
  keptBackKey_.reset();  // the scene it was kept for is leaving already
  ScenePtr previous = std::move(running_);
  running_ = std::move(scene);
  const bool animated = transition.kind != TransitionKind::None && transition.duration > 0;
  if (previous) {
    if (animated) {
      outgoing_ = previous;
    } else {
      previous->onExit();
      // The call may come from an action or timer of this very scene, so it is held until step
      // clears retired_.
      retired_.push_back(previous);
      services_.store.writeHeld();  // the screen has left: what the file did not take, now
    }
  }
  transition_ = animated ? transition : Transition{};
  transitionElapsed_ = 0;
  // A change made inside a step must not count that step's dt; step compares frame numbers to
  // leave it out.
  transitionStartFrame_ = frame_;
  running_->onEnter();
  if (!observer_) return;
  if (standIn)
    observer_->waitStarted(standIn->screen(), standIn->parts());
  else
    observer_->sceneStarted(running_->screenName(), transition);
}

void Director::finishTransition() {
  if (!outgoing_) return;
  outgoing_->onExit();
  retired_.push_back(std::move(outgoing_));
  outgoing_.reset();
  transition_ = {};
  services_.store.writeHeld();
}

double Director::transitionProgress() const {
  if (!outgoing_ || transition_.duration <= 0) return 1.0;
  return std::clamp(transitionElapsed_ / transition_.duration, 0.0, 1.0);
}

// --- Frame loop -----------------------------------------------------------------------------

void Director::step(double dt) {
  if (!animating_ || ended_) return;
  ++frame_;
  time_ += dt;
  // The list is taken once, before anything runs: nodes added by an action or timer wait for the
  // next frame, and nodes that stopped running meanwhile are skipped by the isRunning checks.
  std::vector<NodePtr> nodes;
  if (outgoing_) collectRunning(*outgoing_, nodes);
  if (running_) collectRunning(*running_, nodes);
  for (auto& n : nodes) n->armForFrame();
  for (auto& n : nodes)
    if (n->isRunning()) n->stepActions(dt);
  for (auto& n : nodes)
    if (n->isRunning()) n->stepTimers(dt);
  if (outgoing_ && frame_ > transitionStartFrame_) {
    transitionElapsed_ += dt;
    // The small tolerance absorbs rounding: thirty steps of 1/60 may add up to slightly less than
    // 0.5, which would otherwise cost an extra frame.
    if (transitionElapsed_ + 1e-7 >= transition_.duration) {
      finishTransition();
      // The key is cleared before delivery, and the transition is already over, so a handler may
      // start another scene change without the key being heard twice.
      if (const auto key = std::exchange(keptBackKey_, std::nullopt)) deliverKey(*key);
    }
  }
  retired_.clear();
}

void Director::stopAnimation() {
  if (!animating_) return;
  animating_ = false;
  if (observer_) observer_->frameLoopChanged(false);
}

void Director::startAnimation() {
  if (animating_) return;
  animating_ = true;
  if (observer_) observer_->frameLoopChanged(true);
}

void Director::end() {
  if (ended_) return;
  ended_ = true;
  cancelTouch();
  if (observer_) observer_->ended();
}

// --- Input ----------------------------------------------------------------------------------

void Director::cancelTouch() {
  if (auto* w = dynamic_cast<Widget*>(touched_.get())) w->onTouchCancelled();
  if (scrolling_)
    if (auto* s = dynamic_cast<Widget*>(scroller_.get())) s->onTouchCancelled();
  touched_.reset();
  scroller_.reset();
  scrolling_ = false;
}

void Director::touchBegan(Vec2 point) {
  // Noted before the checks, so a touch that reaches no widget still counts as input.
  lastInputAt_ = time_;
  cancelTouch();
  if (!running_ || inTransition() || ended_) return;
  Widget* target = touchTarget(*running_, point);
  // A widget that declines the touch leaves touched_ empty, and the moves and the end that follow
  // are then ignored.
  if (!target || !target->onTouchBegan(point)) return;
  touched_ = target->shared_from_this();
  Widget* scroller = target->scrolls() ? target : scrollingAncestor(*target);
  if (scroller) scroller_ = scroller->shared_from_this();
  // A touched widget that scrolls by itself has the gesture from the start; one inside a scroll
  // view keeps it until the finger passes the threshold.
  scrolling_ = scroller == target;
  touchStart_ = point;
}

void Director::touchMoved(Vec2 point) {
  auto* touched = dynamic_cast<Widget*>(touched_.get());
  if (!touched) return;
  auto* scroller = dynamic_cast<Widget*>(scroller_.get());
  if (!scrolling_ && scroller) {
    const Vec2 d = point - touchStart_;
    // A move of (3, 4) is 5 units and stays with the button; (6, 9) is about 10.8 and hands the
    // touch over for the rest of the gesture.
    if (std::hypot(d.x, d.y) > kScrollThreshold) {
      touched->onTouchCancelled();
      scrolling_ = true;
      // The scroll view is given the original point, so the distance already travelled is not
      // lost.
      scroller->onTouchBegan(touchStart_);
    }
  }
  if (scrolling_ && scroller)
    scroller->onTouchMoved(point);
  else
    touched->onTouchMoved(point);
}

void Director::touchEnded(Vec2 point) {
  // The touch state is emptied before the widget is told, so a handler that replaces the scene
  // does not also get a cancel; the local pointers keep the widget alive meanwhile.
  auto touched = std::move(touched_);
  auto scroller = std::move(scroller_);
  const bool scrolling = scrolling_;
  touched_.reset();
  scroller_.reset();
  scrolling_ = false;
  if (scrolling) {
    if (auto* s = dynamic_cast<Widget*>(scroller.get())) s->onTouchEnded(point);
  } else if (auto* w = dynamic_cast<Widget*>(touched.get())) {
    w->onTouchEnded(point);
  }
}

void Director::keyReleased(int keyCode) {
  lastInputAt_ = time_;
  if (!running_ || ended_) return;
  if (!inTransition()) {
    deliverKey(keyCode);
  } else if (!keptBackKey_ && (keyCode == kKeyBack || keyCode == kKeyBackspace)) {
    keptBackKey_ = keyCode;
  }
}

void Director::deliverKey(int keyCode) {
  if (!running_ || ended_) return;
  std::vector<std::shared_ptr<Layer>> layers;
  collectKeyboardLayers(*running_, layers);
  KeyEvent event{keyCode, false};
  // The topmost listener hears it first.
  for (auto it = layers.rbegin(); it != layers.rend() && !event.handled; ++it) {
    // A listener called earlier may have replaced the scene or removed this layer.
    if (!(*it)->isRunning()) continue;
    (*it)->onKeyReleased(event);
  }
}

void Director::textTyped(const std::string& text, bool replacesAll) {
  lastInputAt_ = time_;
  if (!running_ || ended_ || inTransition() || !textInputWanted_) return;
  std::vector<std::shared_ptr<Layer>> layers;
  collectKeyboardLayers(*running_, layers);
  TextEvent event{text, replacesAll, false};
  for (auto it = layers.rbegin(); it != layers.rend() && !event.handled; ++it) {
    if (!(*it)->isRunning()) continue;
    (*it)->onTextTyped(event);
  }
}

void Director::startTextInput(const std::string& current) {
  textInputWanted_ = true;
  textInputStart_ = current;
}

void Director::stopTextInput() {
  textInputWanted_ = false;
  textInputStart_.clear();
}

// --- Drawing --------------------------------------------------------------------------------

void Director::drawScene(Renderer& renderer, Scene& scene, const Transform& placement) {
  scene.visit(renderer, placement, DrawState{});
}

void Director::draw(Renderer& renderer) {
  if (!running_) return;
  const Size v = visibleSize_;
  const Rect screen{{0, 0}, v};
  if (!outgoing_) {
    drawScene(renderer, *running_, {});
    return;
  }
  const float p = static_cast<float>(transitionProgress());
  const Transform none;
  switch (transition_.kind) {
    case TransitionKind::Fade: {
      // Through black: the old scene darkens, then the new one brightens.
      drawScene(renderer, p < 0.5f ? *outgoing_ : *running_, none);
      // At p = 0.25 the old scene is under half black; at 0.5 the black is full, which hides the
      // switch to the new scene.
      const float dark = p < 0.5f ? p * 2 : (1 - p) * 2;
      renderer.drawSolidRect(screen, none, {0, 0, 0, static_cast<std::uint8_t>(dark * 255)});
      break;
    }
    case TransitionKind::FlipAngular: {
      // The old scene turns away about the vertical centre line, the new one turns in.
      const float turn = std::abs(std::cos(p * std::numbers::pi_v<float>));
      const float tilt = (p < 0.5f ? 1 : -1) * 0.15f * (1 - turn);
      Transform t{turn, tilt * turn, 0, 1, 0, 0};
      // Both offsets hold the centre line in place: a point at width / 2 maps back to width / 2,
      // with no vertical shift. At p = 0.5 the width is zero, and there the scenes swap.
      t.tx = v.width / 2 * (1 - turn);
      t.ty = -tilt * turn * v.width / 2;
      renderer.drawSolidRect(screen, none, {0, 0, 0, 255});
      drawScene(renderer, p < 0.5f ? *outgoing_ : *running_, t);
      break;
    }
    case TransitionKind::SlideInLeft:
      drawScene(renderer, *outgoing_, none);
      // With a width of 1280 the new scene stands at -960 when p is 0.25 and reaches 0 at the end.
      drawScene(renderer, *running_, Transform::translation({-v.width * (1 - p), 0}));
      break;
    case TransitionKind::PageTurn: {
      // The old page folds away towards the left edge, showing the new page beneath it.
      drawScene(renderer, *running_, none);
      const float left = 1 - p;
      drawScene(renderer, *outgoing_, Transform{left, 0, 0, 1, 0, 0});
      // The old page's right edge, where the shadow begins. The shadow is at most 40 units wide
      // and is cut at the screen's edge while the fold is still near it.
      const float fold = v.width * left;
      renderer.drawSolidRect({{fold, 0}, {std::min(40.0f, v.width - fold), v.height}}, none,
                             {0, 0, 0, static_cast<std::uint8_t>(90 * (1 - p))});
      break;
    }
    case TransitionKind::None:
      drawScene(renderer, *running_, none);
      break;
  }
}

}  // namespace engine
