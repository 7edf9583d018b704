/*
 * Fits the design into the output with one scale for both axes; touches go back through the
 * inverse of the same transform.
 */
#include "engine/sdl/view_mapping.h"

#include <algorithm>

namespace engine::sdl {

ViewMapping ViewMapping::fit(Size visible, Size frame, Size output) {
  if (visible.width <= 0 || visible.height <= 0 || frame.width <= 0 || frame.height <= 0)
    return {visible, 1, {0, 0}};
  // The smaller ratio fits both ways: a 1280 x 768 frame in 1920 x 1080 takes 1.40625, not 1.5,
  // and covers 1800 x 1080.
  const float zoom = std::min(output.width / frame.width, output.height / frame.height);
  const float scale = zoom * frame.width / visible.width;
  const Size shown = visible * scale;
  return {visible, scale, {(output.width - shown.width) / 2, (output.height - shown.height) / 2}};
}

Transform ViewMapping::designToOutput() const {
  // Design y 0 lands on the bottom edge, hence the negative scale and the added height.
  return {scale, 0, 0, -scale, origin.x, origin.y + visible.height * scale};
}

Vec2 ViewMapping::toDesign(Vec2 outputPixel) const {
  return designToOutput().inverse().apply(outputPixel);
}

}  // namespace engine::sdl
