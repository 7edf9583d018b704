// Labels that can be set side by side so that their texts meet, as the pieces of one written
// word: the first piece at the right, as Arabic is read, each next one at its left, the row
// centred on a point and drawn smaller about it, all pieces alike, when it would leave its
// room. The pieces are measured as the renderer draws them, so the row is laid out as it is
// drawn; each piece keeps its own scale and its actions (a hop moves one piece alone).
//
// Kept apart (the default), the row leaves its pieces where they are put, at its own scale.
#pragma once

#include <memory>
#include <vector>

#include "engine/label.h"
#include "engine/node.h"

namespace engine {

class LabelRow : public Node {
 public:
  static std::shared_ptr<LabelRow> create();
  LabelRow();

  // A piece of the row, after those added before (further left when joined). It is drawn
  // inside the row: place it in the row's coordinates.
  void addPiece(LabelPtr piece);
  const std::vector<LabelPtr>& pieces() const { return pieces_; }

  // Sets the pieces side by side around `centre`, within `room` (both in the row's
  // coordinates); their vertical positions stay as they are.
  void joinAround(Vec2 centre, Size room);
  // The pieces stay where they are put.
  void keepApart();
  bool joined() const { return joined_; }
  // The scale the joined pieces are drawn at to keep within the room (1 when kept apart).
  float fitScale() const { return fit_; }

  void draw(Renderer& renderer, const Transform& world, const DrawState& state) override;

 private:
  void layOut(Renderer& renderer);

  std::shared_ptr<Node> inner_;
  std::vector<LabelPtr> pieces_;
  bool joined_ = false;
  Vec2 centre_;
  Size room_;
  float fit_ = 1;
};

using LabelRowPtr = std::shared_ptr<LabelRow>;

}  // namespace engine
