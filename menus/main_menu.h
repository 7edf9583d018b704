// `MainMenu`, the hub of the app: the floating title, the boy and the girl dressed in their
// stored costumes (with two or more children, the character of the child who plays, and a
// small button to change child), the study, play, costume and settings buttons and the more-games
// box. It speaks the title voice at once and a random sub-title 1.7 s later, then starts the theme
// when music is wanted; it runs the first-launch set-up of the stored keys. It owns two
// popups: the costume chooser (which character to dress) and the exit confirmation that the
// Back key opens and closes. The more-games box and the exit popup's rating button lead out of
// the app, so they open the parent gate first.
#pragma once

#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "menus/sliding_popup.h"
#include "shell/screen.h"

class MainMenu : public Screen {
 public:
  static engine::ScenePtr createScene(engine::Director& director) {
    return sceneWith<MainMenu>(director);
  }
  explicit MainMenu(engine::Director& director) : Screen(director) {}

  // Touch handlers.
  void GoToStageStudy();
  void GoToStagePlay();
  void ShowRewards();
  void GoToVerifikasi();
  // With two or more children: back to the choice of who plays.
  void GoToChildChoice();
  // The sender's tag is the character to dress: 1 the boy, 2 the girl.
  void GoToRewards(engine::Node& sender);
  void confirmClose2();
  void moreGameClick();
  void gameExit();
  void gameReview();
  void confirmClose();
  // Starts the title's endless float.
  void titleCallBack();

  void onKeyReleased(engine::KeyEvent& event) override;

 protected:
  void build() override;

 private:
  void addMainButtons();
  void addCharacters();
  void addChangeChildButton(const std::string& name);
  void addCostumePopup();
  void addMoreGamesBox();
  void addExitPopup();
  void startVoices();

  void openExitPopup();
  void closeExitPopupByKey();
  void closeCostumePopupByKey();
  // Slides the exit box out over 1.0 s; 1.1 s later hides the popup and runs `thenGiveBack`.
  // Opening the popup again before then cancels the hiding.
  void slideExitBoxOut(std::function<void()> thenGiveBack);
  void setMenuItemsEnabled(bool enabled);

  engine::MenuItemPtr btnPlay, btnStudy, btnCostume, btnSetting;
  engine::SpritePtr title;
  engine::LayerColorPtr costumeLayer;
  engine::SpritePtr costumePanel;
  engine::ButtonPtr btnCostumeClose;
  engine::LayerColorPtr exitLayer;
  engine::SpritePtr exitBox;
  engine::ButtonPtr btnLater, btnReview, btnExitClose;
  engine::ButtonPtr btnChangeChild;
  bool isExitOpen = false;
  bool isCostumeOpen = false;
  SlidingPopup costumePopup, exitPopup;
};
