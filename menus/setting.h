// `Setting`, the parents' page behind the parent gate: a row of six buttons drops in from
// above (music on/off, rate, the maker's apps, mail, the maker's social page, credits), with
// the children's button ("Anak"), the report button and the "Latihan pintar" switch, its state
// in words beside it, landing in
// a second row below them. The back button and the
// Back key (code 6) return to the main menu 0.35 s later. Once the page has begun to leave, none
// of its buttons acts: no rating page, store page or mail opens over the screen that comes next.
#pragma once

#include <string>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "shell/screen.h"

class Setting : public Screen {
 public:
  static engine::ScenePtr createScene(engine::Director& director) {
    return sceneWith<Setting>(director);
  }
  explicit Setting(engine::Director& director) : Screen(director) {}

  void musicCallBack();
  void rateCallBack();
  void moregameCallBack();
  void mailCallBack();
  void facebookCallBack();
  void goToCredit();
  void laporanCallBack();
  // "Anak": the page of the children who play on this device.
  void childrenCallBack();
  // "Latihan pintar": the games follow what the child is learning, or draw as always.
  void smartPracticeCallBack();
  // The back button.
  void nextCallback();

 protected:
  void build() override;

 private:
  void addBackButton();
  void addRowButtons();
  void addReportButton();
  void addChildrenButton();
  void addSmartPracticeSwitch();
  // The switch's picture and the word under its name say whether it is on.
  void showSmartPractice(bool on);
  // A button placed H above `target`, dropping to it over `duration` with a bounce.
  engine::ButtonPtr addDroppingButton(const std::string& normal, const std::string& pressed,
                                      const std::string& disabled, engine::Vec2 target,
                                      double duration, void (Setting::*handler)());

  engine::ButtonPtr btnMusic;
  engine::ButtonPtr btnRate, btnMoreGames, btnMail, btnSocial, btnCredit;
  engine::ButtonPtr btnReport;
  engine::ButtonPtr btnChildren;
  engine::ButtonPtr btnSmartPractice;
  engine::LabelPtr smartPracticeState;
  engine::ButtonPtr btnBack;
  engine::SpritePtr title;
};
