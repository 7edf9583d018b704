// `StageLearn`, chapter selection: the child picks a lesson page ("Bab") of an Iqro' volume
// from a vertically scrolling grid, four boxes to a row, the first page at the top right.
// The volume's voice-over plays, then the screen's own after 1.5 s. A box opens the lesson of
// its page (`clickButton`); the back item or the Back key returns to the volume choice
// (`backCallBack`). A catalogue that cannot be read is logged and shows an empty grid.
#pragma once

#include <string>
#include <vector>

#include "engine/button.h"
#include "shell/screen.h"

class StageLearn : public Screen {
 public:
  // Stores the volume index in `bab` and the volume as the one last studied, then builds the
  // screen for it.
  static engine::ScenePtr createScene(engine::Director& director, int volumeIndex);
  explicit StageLearn(engine::Director& director) : Screen(director) {}

  // Fills the page picture list from the catalogue's volume `bab`.
  void loadData();
  void clickButton(engine::Node& sender);
  void backCallBack();

 protected:
  void build() override;

 private:
  void addTopPanel();
  void addPageGrid();

  engine::MenuItemPtr backItem;
  std::vector<std::string> pagePictures;
};
