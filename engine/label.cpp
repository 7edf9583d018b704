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

void Label::draw(Renderer& renderer, const Transform& world, const DrawState& state) {
  if (text_.empty() || state.opacity == 0) return;
  // The box the renderer really draws becomes the content size, so anchors and bounds hold.
  setContentSize(renderer.measureText(text_, style_));
  const Color4B colour = state.modulate(textColor_);
  const Transform toAnchor =
      world * Transform::translation(
                  {contentSize().width * anchorPoint().x, contentSize().height * anchorPoint().y});
  renderer.drawText(text_, style_, anchorPoint(), toAnchor, colour);
}

}  // namespace engine
