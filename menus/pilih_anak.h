// `PilihAnak`, who plays: after the splash when two or more children play on this device, and
// from the main menu's `ganti_anak`. Each child is a big card (`anak_N`, N the child's number)
// with their character, dressed as the costume room dressed that child, and their name. A touch
// plays as that child and opens the main menu; the Back key opens it too, for the child who
// played before. The cards stand in one row up to four, in two rows beyond, as large as the
// screen lets them be.
#pragma once

#include <vector>

#include "engine/button.h"
#include "engine/children.h"
#include "shell/screen.h"

class PilihAnak : public Screen {
 public:
  static engine::ScenePtr createScene(engine::Director& director) {
    return sceneWith<PilihAnak>(director);
  }
  explicit PilihAnak(engine::Director& director) : Screen(director) {}

  void choose(const engine::Child& child, engine::Node& card);
  void goBack();

 protected:
  void build() override;

 private:
  void addCards(const std::vector<engine::Child>& children);
  engine::ButtonPtr card(const engine::Child& child);
};
