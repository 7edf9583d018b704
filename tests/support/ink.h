// Where a label leaves ink as the real renderer draws it, in its parent's coordinates: what the
// tests that keep syllables apart and inside their cells measure.
#pragma once

#include "engine/label.h"
#include "engine/renderer.h"

namespace testing_support {

struct InkBox {
  float left, right, bottom, top;
};

inline InkBox inkIn(const engine::Label& label, engine::Renderer& renderer) {
  const engine::Rect ink = label.inkAroundPosition(renderer);
  const engine::Vec2 at = label.position();
  const float sx = label.scaleX(), sy = label.scaleY();
  return {at.x + ink.origin.x * sx, at.x + (ink.origin.x + ink.size.width) * sx,
          at.y + ink.origin.y * sy, at.y + (ink.origin.y + ink.size.height) * sy};
}

}  // namespace testing_support
