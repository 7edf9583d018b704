// `Info`, the credits page: a panel rises from below the screen with the five roles of those
// who made the app, each followed by a name (the voices' is the speech synthesiser's). The
// names are data of the app, read from "credits.plist" (an array of five strings in role
// order). The back button, the close button beside the panel and the Back key (code 6) slide
// the panel away and return to the settings page after 1.0 s.
#pragma once

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/sprite.h"
#include "shell/screen.h"

class Info : public Screen {
 public:
  static engine::ScenePtr createScene(engine::Director& director) {
    return sceneWith<Info>(director);
  }
  explicit Info(engine::Director& director) : Screen(director) {}

  void backClick();
  void closeClick();

 protected:
  void build() override;

 private:
  void addCreditsPanel();
  void addCreditLines();
  // The names in role order; a name the file lacks is empty.
  std::vector<std::string> readNames();
  // Slides the panel away, presses `pressed` (if any) and returns to the settings page.
  void leave(engine::Button* pressed);

  engine::SpritePtr creditsPanel;
  engine::ButtonPtr btnBack;
  engine::ButtonPtr btnClose;
};
