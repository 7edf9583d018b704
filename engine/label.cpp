#include "engine/label.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize) {
  auto label = std::make_shared<Label>();
  label->text_ = text;
  label->style_.fontFile = fontFile;
  label->style_.fontSize = fontSize;
  return label;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  ++revision_;
}

void Label::setTextColor(Color4B colour) {
  textColor_ = colour;
  ++revision_;
}

void Label::setAlignment(TextAlignment alignment) {
  style_.alignment = alignment;
  ++revision_;
}

void Label::fitInto(Size box) {
  fitBox_ = box;
  ++revision_;
}

float Label::fittingScale(Renderer& renderer, Size box) const {
  if (fitBox_.width <= 0 || fitBox_.height <= 0) return 1;
  const Rect ink = renderer.measureInk(text_, style_);
  if (ink.size.width <= 0 || ink.size.height <= 0) return 1;
  // How far the ink reaches from the anchor point on each side, and how far it may.
  const Vec2 anchor{box.width * anchorPoint().x, box.height * anchorPoint().y};
  const float reach[] = {anchor.x - ink.origin.x, ink.origin.x + ink.size.width - anchor.x,
                         anchor.y - ink.origin.y, ink.origin.y + ink.size.height - anchor.y};
  const float room[] = {fitBox_.width / 2, fitBox_.width / 2, fitBox_.height / 2,
                        fitBox_.height / 2};
  float scale = 1;
  for (int side = 0; side < 4; ++side)
    if (reach[side] > room[side]) scale = std::min(scale, room[side] / reach[side]);
  return scale;
}

Rect Label::inkAroundPosition(Renderer& renderer) const {
  const Size box = renderer.measureText(text_, style_);
  const float scale = fittingScale(renderer, box);
  const Rect ink = renderer.measureInk(text_, style_);
  const Vec2 anchor{box.width * anchorPoint().x, box.height * anchorPoint().y};
  return {{(ink.origin.x - anchor.x) * scale, (ink.origin.y - anchor.y) * scale},
          {ink.size.width * scale, ink.size.height * scale}};
}

void Label::draw(Renderer& renderer, const Transform& world, const DrawState& state) {
  if (text_.empty() || state.opacity == 0) return;
  // `world` was built from the content size as it was before this draw; undoing that same
  // anchor offset finds the position point even on the first draw, before the text is measured.
  const Size placed = contentSize();
  const Transform toAnchor = world * Transform::translation({placed.width * anchorPoint().x,
                                                             placed.height * anchorPoint().y});
  // The box the renderer really draws becomes the content size, so bounds hold from now on.
  const Size box = renderer.measureText(text_, style_);
  const float fit = fittingScale(renderer, box);
  setContentSize({box.width * fit, box.height * fit});
  const Color4B colour = state.modulate(textColor_);
  const Transform shrink{fit, 0, 0, fit, 0, 0};
  renderer.drawText(text_, style_, anchorPoint(), toAnchor * shrink, colour);
}

}  // namespace engine
