/*
 * Changes a node over time by stepping a tree of actions once a frame. A parent passes the frame's
 * seconds down through advance(); a timed action turns them into progress for its update(), which
 * sets the node, while a finished one hands back the seconds it did not use. Start must come
 * before the first advance, since it stores the target and the values the change begins from.
 * Progress lives in the action objects themselves, so one object cannot serve two running places
 * at once. The functions at the end wrap the classes, which are visible nowhere else.
 */
#include "engine/actions.h"

#include <algorithm>
#include <utility>

#include "engine/easing.h"

namespace engine {

namespace {

// Frame times are sums of 1/60 s; an action whose end lies within this much of the elapsed
// time has ended, so that 150 frames make exactly 2.5 s.
constexpr double kTimeEpsilon = 1e-7;

class MoveTo : public IntervalAction {
 public:
  MoveTo(double d, Vec2 to) : IntervalAction(d), to_(to) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    // Read at start, not at construction: in a sequence the move sets out from wherever the
    // earlier actions left the node.
    from_ = target->position();
  }
  void update(double t) override {
    target_->setPosition(from_ + (to_ - from_) * static_cast<float>(t));
  }

 private:
  Vec2 from_, to_;
};

// Moves relative to where the node is. Another move running on the same node at the same time
// shifts the path rather than fighting it; alone, the node ends exactly at start + delta.
class MoveBy : public IntervalAction {
 public:
  MoveBy(double d, Vec2 delta) : IntervalAction(d), delta_(delta) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    from_ = last_ = target->position();
  }
  void update(double t) override {
    // Whatever moved the node since the last update is added to the origin. With a delta of 100
    // from 0, the node is put at 50 halfway; if something else pushes it to 60, the origin becomes
    // 10 and the move ends at 110.
    from_ = from_ + (target_->position() - last_);
    last_ = from_ + delta_ * static_cast<float>(t);
    target_->setPosition(last_);
  }

 private:
  Vec2 delta_;
  Vec2 from_, last_;
};

class ScaleTo : public IntervalAction {
 public:
  ScaleTo(double d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
  }
  void update(double t) override {
    target_->setScaleX(fromX_ + (toX_ - fromX_) * static_cast<float>(t));
    target_->setScaleY(fromY_ + (toY_ - fromY_) * static_cast<float>(t));
  }

 private:
  float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class FadeTo : public IntervalAction {
 public:
  FadeTo(double d, std::uint8_t to) : IntervalAction(d), to_(to) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    from_ = target->opacity();
  }
  void update(double t) override {
    // Worked out in double, so a fade downwards gives a negative difference instead of wrapping
    // round.
    double o = from_ + (to_ - from_) * t;
    // An easing curve can overshoot, so the value is clamped before the cast; adding 0.5 then
    // rounds to nearest, 127.5 becoming 128, and 255.5 is still cut to 255.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(o, 0.0, 255.0) + 0.5));
  }

 private:
  double from_ = 255, to_;
};

// Only uses up time: the base class counts it and hands on what is left.
class Delay : public IntervalAction {
 public:
  using IntervalAction::IntervalAction;
  void update(double) override {}
};

// Keeps the clock itself and calls just the inner action's update(), never its advance(). The
// inner action must still be started, as that is where it gets its target and its starting values.
class Eased : public IntervalAction {
 public:
  Eased(IntervalPtr inner, double (*curve)(double))
      : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(curve) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    inner_->start(target);
  }
  void update(double t) override { inner_->update(curve_(t)); }
  void cancel() override {
    IntervalAction::cancel();
    inner_->cancel();
  }

 private:
  IntervalPtr inner_;
  double (*curve_)(double);
};

class Sequence : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
  void start(Node* target) override {
    Action::start(target);
    index_ = 0;
    if (!actions_.empty()) actions_[0]->start(target);
  }
  double advance(double dt) override {
    // Goes through as many actions as the frame's time allows. If a delay has 0.01 s to run and dt
    // is 0.03, the next action is started and advanced by 0.02 in the same frame. Instant actions
    // return dt whole, so a row of them runs at once. An empty or finished sequence returns dt
    // untouched.
    while (index_ < actions_.size()) {
      double left = actions_[index_]->advance(dt);
      if (left == kRunning) return kRunning;
      dt = left;
      // A call-back may have stopped this sequence.
      if (cancelled()) return kRunning;
      if (++index_ < actions_.size()) actions_[index_]->start(target_);
    }
    return dt;
  }
  // RepeatForever relies on this sum: 0 means that the chain holds nothing that takes time.
  double duration() const override {
    double sum = 0;
    for (const auto& a : actions_) sum += a->duration();
    return sum;
  }
  void cancel() override {
    Action::cancel();
    // Passed to every child, because a nested group looks only at its own flag after a call-back.
    for (auto& a : actions_) a->cancel();
  }

 private:
  std::vector<ActionPtr> actions_;
  std::size_t index_ = 0;
};

class Spawn : public Action {
 public:
  explicit Spawn(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}
  void start(Node* target) override {
    Action::start(target);
    // Cleared on each start, so that a repeated group runs all its actions again.
    done_.assign(actions_.size(), false);
    for (auto& a : actions_) a->start(target);
  }
  double advance(double dt) override {
    double left = dt;
    bool allDone = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
      if (cancelled()) return kRunning;
      if (done_[i]) continue;
      double l = actions_[i]->advance(dt);
      if (l == kRunning) {
        allDone = false;
      } else {
        done_[i] = true;
        // The smallest remainder belongs to the action that ended last. From 0.45 s with dt 0.1,
        // actions of 0.5 and 0.51 s leave 0.05 and 0.04, and 0.04 is handed on. Those that ended
        // in earlier frames are skipped and do not count.
        left = std::min(left, l);
      }
    }
    return allDone ? left : kRunning;
  }
  double duration() const override {
    double longest = 0;
    for (const auto& a : actions_) longest = std::max(longest, a->duration());
    return longest;
  }
  void cancel() override {
    Action::cancel();
    for (auto& a : actions_) a->cancel();
  }

 private:
  std::vector<ActionPtr> actions_;
  std::vector<bool> done_;
};

// Every path returns kRunning, so nothing placed after this in a sequence is reached.
class RepeatForever : public Action {
 public:
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
  void start(Node* target) override {
    Action::start(target);
    inner_->start(target);
  }
  double advance(double dt) override {
    // An inner action of no duration repeats once a frame rather than without end.
    const bool instant = inner_->duration() <= 0;
    // A long frame can cover several rounds: an inner action of 0.1 s given 0.25 ends twice and is
    // 0.05 s into its third. A remainder within the epsilon is rounding and starts no further
    // round.
    do {
      double left = inner_->advance(dt);
      if (left == kRunning || cancelled()) return kRunning;
      inner_->start(target_);
      dt = left;
    } while (!instant && dt > kTimeEpsilon);
    return kRunning;
  }
  void cancel() override {
    Action::cancel();
    inner_->cancel();
  }

 private:
  ActionPtr inner_;
};

class Instant : public Action {
 public:
  explicit Instant(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  double advance(double dt) override {
    fn_(target_);
    return dt;
  }

 private:
  std::function<void(Node*)> fn_;
};

}  // namespace

void IntervalAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
}

double IntervalAction::advance(double dt) {
  elapsed_ += dt;
  // A duration of 0 ends here on the first step, so the division below never sees it.
  if (elapsed_ + kTimeEpsilon >= duration_) {
    update(1.0);
    // The epsilon can end the action slightly early, which would make the difference negative; a
    // caller must get 0 or more from an ended action.
    return std::max(0.0, elapsed_ - duration_);
  }
  update(elapsed_ / duration_);
  return kRunning;
}

IntervalPtr moveTo(double d, Vec2 to) {
  return std::make_shared<MoveTo>(d, to);
}
IntervalPtr moveBy(double d, Vec2 delta) {
  return std::make_shared<MoveBy>(d, delta);
}
IntervalPtr scaleTo(double d, float s) {
  return std::make_shared<ScaleTo>(d, s, s);
}
IntervalPtr scaleTo(double d, float sx, float sy) {
  return std::make_shared<ScaleTo>(d, sx, sy);
}
// Fades from the node's present opacity, not from 0: a node already at 255 shows no change.
IntervalPtr fadeIn(double d) {
  return std::make_shared<FadeTo>(d, 255);
}
IntervalPtr fadeOut(double d) {
  return std::make_shared<FadeTo>(d, 0);
}
IntervalPtr fadeTo(double d, std::uint8_t o) {
  return std::make_shared<FadeTo>(d, o);
}
IntervalPtr delay(double d) {
  return std::make_shared<Delay>(d);
}

ActionPtr sequence(std::vector<ActionPtr> actions) {
  return std::make_shared<Sequence>(std::move(actions));
}
ActionPtr spawn(std::vector<ActionPtr> actions) {
  return std::make_shared<Spawn>(std::move(actions));
}
ActionPtr repeatForever(ActionPtr action) {
  return std::make_shared<RepeatForever>(std::move(action));
}

ActionPtr call(std::function<void()> fn) {
  return std::make_shared<Instant>([fn = std::move(fn)](Node*) { fn(); });
}
ActionPtr removeSelf() {
  return std::make_shared<Instant>([](Node* n) { n->removeFromParent(); });
}
ActionPtr show() {
  return std::make_shared<Instant>([](Node* n) { n->setVisible(true); });
}
ActionPtr hide() {
  return std::make_shared<Instant>([](Node* n) { n->setVisible(false); });
}

// The result is itself an interval action, so it can be eased again or put in a sequence.
IntervalPtr ease(IntervalPtr action, double (*curve)(double)) {
  return std::make_shared<Eased>(std::move(action), curve);
}
IntervalPtr easeBackIn(IntervalPtr a) {
  return ease(std::move(a), easing::backIn);
}
IntervalPtr easeBackOut(IntervalPtr a) {
  return ease(std::move(a), easing::backOut);
}
IntervalPtr easeBounceOut(IntervalPtr a) {
  return ease(std::move(a), easing::bounceOut);
}

}  // namespace engine
