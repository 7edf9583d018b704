#include "play/box_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// The four places, from the panel's top edge: symmetric in a 1078-wide panel, the fourth
// 3 units higher than the third.
constexpr engine::Vec2 kFourPlaces[] = {{332, 129}, {746, 129}, {332, 379}, {746, 376}};
// The room kept between two boxes of the grid, and the panel's rim, which no box covers.
constexpr float kGap = 30;
constexpr float kRim = 24;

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
  if (count <= std::size(kFourPlaces)) {
    for (std::size_t i = 0; i < count; ++i)
      places.push_back({{kFourPlaces[i].x, panel.height - kFourPlaces[i].y}, 1.0f});
    return places;
  }
  const engine::Size inside{panel.width - 2 * kRim, panel.height - 2 * kRim};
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
