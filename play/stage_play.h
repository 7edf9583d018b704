// `StagePlay`, the game selection: a white panel with a box for each game of the registry
// (node `game_<number>`) that fly out of its middle one after another, a title that drops in
// and a back button that grows. A box starts its game (a box its row disables is shown but does
// not respond); the back button or the Back key sends the boxes and the title away and returns
// to the main menu, with an advert on the way.
#pragma once

#include <vector>

#include "engine/button.h"
#include "engine/sprite.h"
#include "shell/screen.h"

class StagePlay : public Screen {
 public:
  static engine::ScenePtr createScene(engine::Director& director) {
    return sceneWith<StagePlay>(director);
  }
  explicit StagePlay(engine::Director& director) : Screen(director) {}

  // The sender's tag is the box's place among the games of the registry.
  void stageCallBack(engine::Node& sender);
  void backClickCallBack();
  void goesToBack();

 protected:
  void build() override;

 private:
  void addBoxes(engine::Sprite& panel);
  void startAudio();

  engine::SpritePtr title;
  engine::ButtonPtr backButton;
  std::vector<engine::ButtonPtr> boxes;
};
