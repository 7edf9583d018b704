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
  // The widest the label may draw, in its own units (0: no limit). Text wider than this is
  // drawn smaller, keeping its proportions, around the anchor point, and the content size is
  // the smaller box.
  void setMaxWidth(float width);
  float maxWidth() const { return maxWidth_; }
  // Changes whenever what the label shows changes, so a backend can cache its rendering.
  std::uint64_t revision() const { return revision_; }

  void draw(Renderer& renderer, const Transform& world, const DrawState& state) override;

 private:
  std::string text_;
  TextStyle style_;
  Color4B textColor_;  // white unless set
  float maxWidth_ = 0;
  std::uint64_t revision_ = 0;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace engine
