// `Laporan`, the parents' progress report: on one white panel, a sideways-scrolling row of
// seven boxes with the study counters of the Iqro' volumes and a row of a box for each game of
// the registry with its play counter, read once when the report is built. The back button and
// the Back key return to the settings page at once.
#pragma once

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "shell/screen.h"

class Laporan : public Screen {
 public:
  // The report's counters, in the order it shows them: the seven volumes' study counters,
  // then each game's play counter.
  static std::vector<std::string> counterKeys();

  static engine::ScenePtr createScene(engine::Director& director) {
    return sceneWith<Laporan>(director);
  }
  explicit Laporan(engine::Director& director) : Screen(director) {}

  // The back button.
  void backClicked();

 protected:
  void build() override;

 private:
  void addBackButton();
  void addVolumeRow(engine::Node& panel);
  void addGameRow(engine::Node& panel);
  // A row of boxes centred at `position` in the panel, scrolling sideways with a bounce.
  engine::ListViewPtr addRow(engine::Node& panel, engine::Size size, engine::Vec2 position,
                             float itemsMargin);
  // The box-title plate at (box width / 2, `y`) in `box`, showing the counter under `key`.
  void addCount(engine::Node& box, float y, const std::string& key);

  engine::ButtonPtr btnBack;
};
