// `Verifikasi`, the parent gate between the main menu and what only a grown-up should open:
// the settings page, the more-games page and the store's rating page. A board asks to touch
// one number (1 to 3) a number of times in a row (3 to 5), drawn afresh each time the gate is
// built. The asked run opens what lies behind the gate about 1.8 s after its last touch; any
// other number starts the count again. The back button and the Back key (code 6) fade back to
// the main menu.
#pragma once

#include "engine/button.h"
#include "engine/sprite.h"
#include "shell/navigation.h"
#include "shell/screen.h"

class Verifikasi : public Screen {
 public:
  static engine::ScenePtr createScene(engine::Director& director,
                                      BehindGate behind = BehindGate::SettingsPage) {
    return sceneWith<Verifikasi>(director, behind);
  }
  Verifikasi(engine::Director& director, BehindGate behind) : Screen(director), behind(behind) {}

  // A touch on the number button `digit` (1, 2 or 3).
  void CheckCallBack(int digit);
  void backClick();

 protected:
  void build() override;

 private:
  void addHeading();
  void drawChallenge();
  void addBoard();
  engine::ButtonPtr addDigitButton(int digit, engine::Vec2 position, float rotation,
                                   double growDelay);
  void addBackButton();
  // Sends everything off the screen, then goes on to what lies behind the gate.
  void openGate();
  void goBehind();

  BehindGate behind;
  int targetDigit = 1;
  int targetCount = 1;
  int tapCount = 0;
  bool isOpening = false;

  engine::SpritePtr heading;
  engine::SpritePtr board;
  engine::ButtonPtr btnBack;
  engine::ButtonPtr btnDigit1, btnDigit2, btnDigit3;
  // The back button's leaving move that ends behind the gate; the back action cancels it.
  engine::ActionPtr openingExit;
};
