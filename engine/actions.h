// Timed changes of a node, composed into sequences:
//
//   logo->runAction(sequence({delay(2.5), fadeOut(0), call([this] { Tovi(); })}));
//
// Every action advances by the frame time; time left over when an action ends flows into the
// next one of a sequence, so chains stay exact to the frame however long they are.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace engine {

class Action {
 public:
  // What advance() returns while the action still runs.
  static constexpr double kRunning = -1;

  virtual ~Action() = default;
  // Starts (or restarts) the action on `target`.
  virtual void start(Node* target) { target_ = target; }
  // Advances by dt seconds. Returns the unused part of dt (0 or more) once the action has
  // ended, kRunning before.
  virtual double advance(double dt) = 0;
  virtual double duration() const { return 0; }
  // Marks the action (and the actions inside it) stopped: no further step of it runs, even
  // when the stop comes from one of its own call-backs.
  virtual void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

 protected:
  Node* target_ = nullptr;

 private:
  bool cancelled_ = false;
};

// An action spread over a duration, reporting its progress t in [0, 1] to update().
class IntervalAction : public Action {
 public:
  explicit IntervalAction(double duration) : duration_(duration) {}
  void start(Node* target) override;
  double advance(double dt) override;
  double duration() const override { return duration_; }
  // Sets the target to progress t (eased progress may leave [0, 1]).
  virtual void update(double t) = 0;

 private:
  double duration_;
  double elapsed_ = 0;
};

using IntervalPtr = std::shared_ptr<IntervalAction>;

IntervalPtr moveTo(double duration, Vec2 to);
IntervalPtr moveBy(double duration, Vec2 delta);
IntervalPtr scaleTo(double duration, float scale);
IntervalPtr scaleTo(double duration, float scaleX, float scaleY);
IntervalPtr fadeIn(double duration);
IntervalPtr fadeOut(double duration);
IntervalPtr fadeTo(double duration, std::uint8_t opacity);
IntervalPtr delay(double duration);

// Runs the actions one after another.
ActionPtr sequence(std::vector<ActionPtr> actions);
// Runs the actions together; ends with the longest.
ActionPtr spawn(std::vector<ActionPtr> actions);
// Restarts the action each time it ends, until stopped.
ActionPtr repeatForever(ActionPtr action);

// Instant actions.
ActionPtr call(std::function<void()> fn);
ActionPtr removeSelf();
ActionPtr show();
ActionPtr hide();

// The same action, its progress shaped by an easing curve (see engine/easing.h).
IntervalPtr ease(IntervalPtr action, double (*curve)(double));
IntervalPtr easeBackIn(IntervalPtr action);
IntervalPtr easeBackOut(IntervalPtr action);
IntervalPtr easeBounceOut(IntervalPtr action);

}  // namespace engine
