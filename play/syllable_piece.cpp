#include "play/syllable_piece.h"

#include "learning/joined_row.h"

namespace {

constexpr const char* kArabicFont = "fonts/tradbdo.ttf";
// Between two pieces: wide letters side by side (thsa, ta) must show a clear gap, or a child
// reads them as one joined word.
constexpr float kGap = 26;
// Tall enough for a fathah above and the tail of jim below at the font's own size.
constexpr float kCellHeightPerSize = 1.6f;

engine::Size cellOf(float fontSize, float spacing) {
  return {spacing - kGap, syllableCellHeight(fontSize)};
}

}  // namespace

engine::LabelPtr syllablePiece(const std::string& text, float fontSize, float spacing) {
  auto piece = engine::Label::createWithSystemFont(text, kArabicFont, fontSize);
  piece->setTextColor({0, 0, 0, 255});
  piece->fitInto(cellOf(fontSize, spacing));
  return piece;
}

float syllableCellHeight(float fontSize) {
  return fontSize * kCellHeightPerSize;
}

engine::LabelRowPtr syllableRow(engine::Node& holder, std::vector<engine::LabelPtr> pieces) {
  auto row = engine::LabelRow::create(std::move(pieces));
  holder.addChild(row, engine::LabelRow::kBeforePieces);
  return row;
}

void arrangeSyllables(engine::LabelRow& row, float fontSize, float spacing) {
  const auto& pieces = row.pieces();
  std::vector<std::string> texts;
  for (const auto& piece : pieces) texts.push_back(piece->string());
  // Back to their cells first: a joined row is laid out about the middle cell.
  row.keepApart();
  const engine::Size cell = cellOf(fontSize, spacing);
  for (const auto& piece : pieces) piece->fitInto(cell);
  if (!joined_row::isJoined(texts) || pieces.empty()) return;
  const std::size_t middle = pieces.size() / 2;
  row.joinAround(pieces[middle]->position(),
                 {spacing * static_cast<float>(pieces.size()) - kGap, cell.height});
}
