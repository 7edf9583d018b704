#include "engine/label.h"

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

void Label::setMaxWidth(float width) {
  maxWidth_ = width;
  ++revision_;
}

void Label::draw(Renderer& renderer, const Transform& world, const DrawState& state) {
  if (text_.empty() || state.opacity == 0) return;
  // `world` was built from the content size as it was before this draw; undoing that same
  // anchor offset finds the position point even on the first draw, before the text is measured.
  const Size placed = contentSize();
  const Transform toAnchor = world * Transform::translation({placed.width * anchorPoint().x,
                                                             placed.height * anchorPoint().y});
  const Size measured = renderer.measureText(text_, style_);
  const float fit = maxWidth_ > 0 && measured.width > maxWidth_ ? maxWidth_ / measured.width : 1.0f;
  // The box the renderer really draws becomes the content size, so bounds hold from now on.
  setContentSize({measured.width * fit, measured.height * fit});
  const Color4B colour = state.modulate(textColor_);
  renderer.drawText(text_, style_, anchorPoint(), toAnchor * Transform::scaling(fit), colour);
}

}  // namespace engine
