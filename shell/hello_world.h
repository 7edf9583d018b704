// `HelloWorld`, the splash: the maker's logo pops in with its jingle, at 2.5 s the animated
// title takes its place (`Tovi`), and at 6.5 s the main menu fades in over 2.0 s
// (`GoToMenu`). It takes no touches and no keys. Where the main menu's pictures and voices are
// still on their way (a web page fetching the tree behind the splash), the title stays with
// loading stars under it until they have arrived, and the menu fades in then; the rest comes
// on behind the menu.
#pragma once

#include "engine/sprite.h"
#include "engine/timeline.h"
#include "shell/screen.h"

class HelloWorld : public Screen {
 public:
  static engine::ScenePtr createScene(engine::Director& director) {
    return sceneWith<HelloWorld>(director);
  }
  explicit HelloWorld(engine::Director& director) : Screen(director) {}

  void Tovi();
  void GoToMenu();
  void waitForTheRest();

 protected:
  void build() override;

 private:
  bool menuArrived();

  engine::SpritePtr logo;
  engine::TimelineNodePtr animationNode;
  engine::NodePtr loading;
};
