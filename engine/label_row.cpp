#include "engine/label_row.h"

#include <algorithm>

namespace engine {

namespace {

// The pieces overlap by this much of a design unit: a width rounded to whole pixels never
// opens a hairline gap in the stroke that joins two letters.
constexpr float kSeamOverlap = 0.5f;

}  // namespace

std::shared_ptr<LabelRow> LabelRow::create() {
  return std::make_shared<LabelRow>();
}

LabelRow::LabelRow() : inner_(Node::create()) {
  setAnchorPoint({0, 0});
  inner_->setAnchorPoint({0, 0});
  addChild(inner_);
}

void LabelRow::addPiece(LabelPtr piece) {
  inner_->addChild(piece);
  pieces_.push_back(std::move(piece));
}

void LabelRow::joinAround(Vec2 centre, Size room) {
  joined_ = true;
  centre_ = centre;
  room_ = room;
}

void LabelRow::keepApart() {
  joined_ = false;
  fit_ = 1;
  inner_->setScale(1);
  inner_->setPosition(0, 0);
}

void LabelRow::draw(Renderer& renderer, const Transform& world, const DrawState& state) {
  Node::draw(renderer, world, state);
  // The pieces are drawn after this, inside `inner_`: what is set here shows in this frame.
  if (joined_) layOut(renderer);
}

void LabelRow::layOut(Renderer& renderer) {
  std::vector<float> widths;
  float total = 0, above = 0, below = 0;
  for (const auto& piece : pieces_) {
    const float s = piece->scale();
    const Size box = renderer.measureText(piece->string(), piece->style());
    const Rect ink = renderer.measureInk(piece->string(), piece->style());
    widths.push_back(piece->string().empty() ? 0 : box.width * s);
    total += widths.back();
    // How far the ink reaches above and below the piece's middle line.
    if (ink.size.height > 0) {
      above = std::max(above, (ink.origin.y + ink.size.height - box.height / 2) * s);
      below = std::max(below, (box.height / 2 - ink.origin.y) * s);
    }
  }
  fit_ = 1;
  if (total > room_.width && total > 0) fit_ = room_.width / total;
  const float reach = std::max(above, below);
  if (reach * 2 > room_.height && reach > 0) fit_ = std::min(fit_, room_.height / (2 * reach));
  // Scaled about the centre: a point at the centre stays there.
  inner_->setScale(fit_);
  inner_->setPosition(centre_.x * (1 - fit_), centre_.y * (1 - fit_));
  float right = centre_.x + total / 2;
  for (std::size_t k = 0; k < pieces_.size(); ++k) {
    pieces_[k]->setPosition(right - widths[k] / 2, pieces_[k]->position().y);
    right -= widths[k] - (k + 1 < pieces_.size() && widths[k] > 0 ? kSeamOverlap : 0);
  }
}

}  // namespace engine
