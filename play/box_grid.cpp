#include "play/box_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Up to four games stand in two rows of two at 0.9 of their size, the columns this far either
// side of the panel's middle and the rows 24 apart in the middle of its face.
constexpr float kFourScale = 0.9f;
constexpr float kColumnFromMiddle = 207;
constexpr float kRowGap = 24;
// The panel's face begins inside its rim: 17 units from its top edge, 29 from its bottom one,
// under which the panel's shadow lies.
constexpr float kFaceTop = 17;
constexpr float kFaceBottom = 29;
// The room kept between two boxes of the grid, and the room beside the face's edge, which no
// box covers.
constexpr float kGap = 30;
constexpr float kRim = 24;
constexpr float kShadow = kFaceBottom - kFaceTop;

struct Grid {
  std::size_t columns, rows;
  float scale;
};

Grid largestGrid(std::size_t count, engine::Size panel, engine::Size box) {
  Grid best{count, 1, 0};
  for (std::size_t columns = 1; columns <= count; ++columns) {
    const std::size_t rows = (count + columns - 1) / columns;
    const float cellWidth = panel.width / static_cast<float>(columns);
    const float cellHeight = panel.height / static_cast<float>(rows);
    const float scale =
        std::min({1.0f, (cellWidth - kGap) / box.width, (cellHeight - kGap) / box.height});
    if (scale > best.scale) best = {columns, rows, scale};
  }
  return best;
}

}  // namespace

std::vector<BoxPlace> gameBoxPlaces(std::size_t count, engine::Size panel, engine::Size box) {
  std::vector<BoxPlace> places;
  if (count <= 4) {
    const float faceMiddle = (kFaceBottom + panel.height - kFaceTop) / 2;
    const float rowFromMiddle = (box.height * kFourScale + kRowGap) / 2;
    for (std::size_t i = 0; i < count; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f, up = i < 2 ? 1.0f : -1.0f;
      places.push_back(
          {{panel.width / 2 + side * kColumnFromMiddle, faceMiddle + up * rowFromMiddle},
           kFourScale});
    }
    return places;
  }
  const engine::Size inside{panel.width - 2 * kRim, panel.height - 2 * kRim - kShadow};
  const Grid grid = largestGrid(count, inside, box);
  const float cellWidth = inside.width / static_cast<float>(grid.columns);
  const float cellHeight = inside.height / static_cast<float>(grid.rows);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t row = i / grid.columns, column = i % grid.columns;
    // The last row, when not full, stands in the middle.
    const std::size_t inRow = std::min(grid.columns, count - row * grid.columns);
    const float left = (panel.width - cellWidth * static_cast<float>(inRow)) / 2;
    places.push_back({{left + cellWidth * (static_cast<float>(column) + 0.5f),
                       panel.height - kRim - cellHeight * (static_cast<float>(row) + 0.5f)},
                      grid.scale});
  }
  return places;
}
