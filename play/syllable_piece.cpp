#include "play/syllable_piece.h"

namespace {

constexpr const char* kArabicFont = "fonts/tradbdo.ttf";
// Between two pieces: wide letters side by side (thsa, ta) must show a clear gap, or a child
// reads them as one joined word.
constexpr float kGap = 26;
// Tall enough for a fathah above and the tail of jim below at the font's own size.
constexpr float kCellHeightPerSize = 1.6f;

}  // namespace

engine::LabelPtr syllablePiece(const std::string& text, float fontSize, float spacing) {
  auto piece = engine::Label::createWithSystemFont(text, kArabicFont, fontSize);
  piece->setTextColor({0, 0, 0, 255});
  piece->fitInto({spacing - kGap, syllableCellHeight(fontSize)});
  return piece;
}

float syllableCellHeight(float fontSize) {
  return fontSize * kCellHeightPerSize;
}
