// A line of text in a TrueType/OpenType font file. Arabic text is shaped right to left by the
// backend. The backend renders a label's text once and reuses it until the text or style
// changes (see `revision`).
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class Label : public Node {
 public:
  static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                              float fontSize);
  // The platform's system-font path; here too the font is named by its file.
  static std::shared_ptr<Label> createWithSystemFont(const std::string& text,
                                                     const std::string& fontFile, float fontSize) {
    return createWithTTF(text, fontFile, fontSize);
  }

  Label() { setAnchorPoint({0.5f, 0.5f}); }
  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  void setTextColor(Color4B colour);
  Color4B textColor() const { return textColor_; }
  void setAlignment(TextAlignment alignment);
  const TextStyle& style() const { return style_; }
  // Keeps the text's ink inside a box of this size centred on the label's position, in the
  // label's own units (before its scale): text whose ink would cross the box is drawn smaller,
  // about its anchor point, just enough to stay inside; text that fits is drawn as it is. A
  // zero size (the default) lets the text take the room it needs.
  void fitInto(Size box);
  // Where the glyphs leave ink as `renderer` draws the label, fitted to its box: from the
  // label's position (its anchor point), in its own units before its scale.
  Rect inkAroundPosition(Renderer& renderer) const;
  // Changes whenever what the label shows changes, so a backend can cache its rendering.
  std::uint64_t revision() const { return revision_; }

  void draw(Renderer& renderer, const Transform& world, const DrawState& state) override;

 private:
  std::string text_;
  TextStyle style_;
  Color4B textColor_;  // white unless set
  std::uint64_t revision_ = 0;
  Size fitBox_;

  // The factor that keeps the ink of text whose box is `box` inside the fit box; 1 if it fits.
  float fittingScale(Renderer& renderer, Size box) const;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace engine
