// `StagePlay`, the game selection: a white panel with a box for each game of the registry
// (node `game_<number>`) that fly out of its middle one after another, a title that drops in
// and a back button that grows. A box starts its game (a box its row disables is shown but does
// not respond); the back button or the Back key sends the boxes and the title away and returns
// to the main menu, with an advert on the way.
//
// Under the panel, a book for each volume of the catalogue (`jilid_main_<volume>`) shows which
// volume the games draw from, raised and in full colour; touching another book makes the games
// draw from that one (it is kept as the volume last studied, "jilid_terakhir").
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
  // The games draw from `volume` (1-based) from now on.
  void chooseVolume(int volume);

 protected:
  void build() override;

 private:
  void addBoxes(engine::Sprite& panel);
  void addVolumeSwitch(const engine::Sprite& panel);
  // The chosen book raised and in colour, the others smaller and faded, over `seconds`.
  void showChosenVolume(double seconds);
  float bookScale(bool chosen) const;
  void startAudio();

  engine::SpritePtr title;
  engine::ButtonPtr backButton;
  std::vector<engine::ButtonPtr> boxes;
  std::vector<engine::ButtonPtr> volumeBooks;  // volume v at v - 1
  int volume_ = 1;
  float chosenBookScale_ = 0.62f;
};
