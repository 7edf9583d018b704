#include "engine/label_row.h"

#include <algorithm>

namespace engine {

namespace {

// The pieces overlap by this much of a design unit: a width rounded to whole pixels never
// opens a hairline gap in the stroke that joins two letters.
constexpr float kSeamOverlap = 0.5f;

// How far a text's ink reaches from the middle of its box, across and up or down.
Size reachFromMiddle(Size box, const Rect& ink) {
  const float left = box.width / 2 - ink.origin.x;
  const float right = ink.origin.x + ink.size.width - box.width / 2;
  const float down = box.height / 2 - ink.origin.y;
  const float up = ink.origin.y + ink.size.height - box.height / 2;
  return {std::max(left, right), std::max(down, up)};
}

}  // namespace

std::shared_ptr<LabelRow> LabelRow::create(std::vector<LabelPtr> pieces) {
  auto row = std::make_shared<LabelRow>();
  row->pieces_ = std::move(pieces);
  return row;
}

void LabelRow::joinAround(Vec2 centre, Size room) {
  if (!joined_) {
    apartX_.clear();
    for (const auto& piece : pieces_) apartX_.push_back(piece->position().x);
  }
  joined_ = true;
  centre_ = centre;
  room_ = room;
}

void LabelRow::keepApart() {
  if (joined_)
    for (std::size_t k = 0; k < apartX_.size(); ++k) pieces_[k]->setPositionX(apartX_[k]);
  joined_ = false;
  fit_ = 1;
}

void LabelRow::draw(Renderer& renderer, const Transform& world, const DrawState& state) {
  Node::draw(renderer, world, state);
  // Drawn before the pieces: what is set here shows in this very frame.
  if (joined_) layOut(renderer);
}

void LabelRow::layOut(Renderer& renderer) {
  std::vector<float> widths;
  std::vector<Size> reaches;
  float total = 0, reachUpOrDown = 0;
  for (const auto& piece : pieces_) {
    const float s = piece->scale();
    const Size box = renderer.measureText(piece->string(), piece->style());
    const Rect ink = renderer.measureInk(piece->string(), piece->style());
    const bool inked = !piece->string().empty() && ink.size.width > 0 && ink.size.height > 0;
    reaches.push_back(inked ? reachFromMiddle(box, ink) : Size{});
    widths.push_back(inked ? box.width * s : 0);
    total += widths.back();
    reachUpOrDown = std::max(reachUpOrDown, reaches.back().height * s);
  }
  fit_ = 1;
  if (total > room_.width) fit_ = room_.width / total;
  if (2 * reachUpOrDown > room_.height) fit_ = std::min(fit_, room_.height / (2 * reachUpOrDown));
  float right = centre_.x + total * fit_ / 2;
  for (std::size_t k = 0; k < pieces_.size(); ++k) {
    // A box that holds the piece's ink at exactly `fit_` of its size, about its middle.
    const Size r = reaches[k];
    pieces_[k]->fitInto(fit_ < 1 && r.width > 0 ? Size{2 * r.width * fit_, 2 * r.height * fit_}
                                                : Size{});
    const float width = widths[k] * fit_;
    pieces_[k]->setPosition(right - width / 2, pieces_[k]->position().y);
    if (width > 0) right -= width - kSeamOverlap;
  }
}

}  // namespace engine
