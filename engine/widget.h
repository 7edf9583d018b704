// A node that takes touches. The director hands a touch to the topmost enabled widget under
// it (see engine/input.h); points are in world (visible-area design) coordinates.
#pragma once

#include "engine/node.h"

namespace engine {

class Widget : public Node {
 public:
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // Whether the widget takes touches now (enabled, and whatever else the kind requires).
  virtual bool acceptsTouches() const { return enabled_; }
  // Whether the world point falls on the widget's content rectangle.
  bool hitTest(Vec2 world) const;

  // The touch sequence; began returns whether the widget takes the touch.
  virtual bool onTouchBegan(Vec2 world) {
    (void)world;
    return true;
  }
  virtual void onTouchMoved(Vec2 world) { (void)world; }
  virtual void onTouchEnded(Vec2 world) { (void)world; }
  virtual void onTouchCancelled() {}
  // A widget that scrolls may take over a touch that began on a widget inside it.
  virtual bool scrolls() const { return false; }

 private:
  bool enabled_ = true;
};

}  // namespace engine
