// Where the design lands in the output. The frame (the design as fitted at launch, in frame
// pixels) is scaled to fit the output whole and centred in it; the extra space on either side
// is left as bars, so nothing of the visible area is ever cropped. Design coordinates have
// their origin at the lower-left corner with y up; output pixels at the top-left with y down.
#pragma once

#include "engine/geometry.h"

namespace engine::sdl {

struct ViewMapping {
  Size visible;     // the visible area, in design units
  float scale = 1;  // output pixels per design unit
  Vec2 origin;      // the output pixel of the visible area's top-left corner

  // The mapping of a frame of `frame` pixels that shows `visible` design units, drawn into an
  // output of `output` pixels.
  static ViewMapping fit(Size visible, Size frame, Size output);

  Transform designToOutput() const;
  Vec2 toDesign(Vec2 outputPixel) const;
  // The part of the output that the visible area covers.
  Rect outputRect() const { return {origin, visible * scale}; }
};

}  // namespace engine::sdl
