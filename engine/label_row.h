// Labels set side by side so that their texts meet, as the pieces of one written word: the
// first piece at the right, as Arabic is read, each next one at its left, the row centred on
// a point and drawn smaller, all pieces alike, when it would leave its room. The pieces are
// measured as the renderer draws them, so the row is laid out as it is drawn.
//
// The pieces stay children of their own parent, with their own scale and actions (a hop
// moves one piece alone); the row is added to that same parent with a negative z-order, so
// that it is drawn before them and lays them out in that parent's coordinates. Kept apart (the
// default), it leaves them alone.
#pragma once

#include <memory>
#include <vector>

#include "engine/label.h"
#include "engine/node.h"

namespace engine {

class LabelRow : public Node {
 public:
  // Pieces in reading order; add the row to their parent with `kBeforePieces`.
  static std::shared_ptr<LabelRow> create(std::vector<LabelPtr> pieces);
  static constexpr int kBeforePieces = -1;

  const std::vector<LabelPtr>& pieces() const { return pieces_; }

  // Sets the pieces side by side around `centre`, within `room` (both in their parent's
  // coordinates); their vertical positions stay as they are. Each piece's fitting box is the
  // row's from now on.
  void joinAround(Vec2 centre, Size room);
  // The pieces go back across to where they stood before the row was joined; their fitting
  // boxes are the caller's again.
  void keepApart();
  bool joined() const { return joined_; }
  // The share of their size the joined pieces are drawn at to keep within the room.
  float fitScale() const { return fit_; }

  void draw(Renderer& renderer, const Transform& world, const DrawState& state) override;

 private:
  void layOut(Renderer& renderer);

  std::vector<LabelPtr> pieces_;
  std::vector<float> apartX_;
  bool joined_ = false;
  Vec2 centre_;
  Size room_;
  float fit_ = 1;
};

using LabelRowPtr = std::shared_ptr<LabelRow>;

}  // namespace engine
