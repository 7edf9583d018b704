// `Rewards`, the costume room: the boy (option 1) or the girl (option 2) stands on the left in
// the stored costume; the panel on the right offers six headwear and six clothes pictures,
// one group at a time behind two tabs. A touched picture is put on at once and its number
// stored, so the main menu shows it next time. Back (button or key) returns to the main menu.
#pragma once

#include <array>

#include "engine/button.h"
#include "engine/sprite.h"
#include "shell/screen.h"

class Rewards : public Screen {
 public:
  // Sets `opsiCostum` to `option` (1 the boy, 2 the girl), then builds the room.
  static engine::ScenePtr createScene(engine::Director& director, int option);
  explicit Rewards(engine::Director& director) : Screen(director) {}

  // Touch handler of the twelve item buttons; tags 1 to 6 are headwear, 7 to 12 clothes.
  void clickButton(engine::Node& sender);
  // Puts on and stores the item touched last.
  void clickConfirm();
  void clickButtonBaju();
  void clickButtonPeci();
  void backCallBack();

 protected:
  void build() override;

 private:
  void backByKey();
  static constexpr int kItemsPerGroup = 6;

  void addBackButton();
  void dressBody();
  void addItemButtons();
  void addTabs();
  // Shows one group of item buttons and hides the other.
  void showGroup(bool clothes);
  void wearHeadwear(int number);
  void wearClothes(int number);
  engine::Vec2 clothesPosition() const;
  // The tick of an item; nullptr for a number outside 1 to 6 (a key never written reads 0).
  engine::Sprite* tick(bool clothes, int number) const;

  int headwearNumber = 1;
  int clothesNumber = 1;
  int touchedTag = 0;
  engine::SpritePtr headwearPicture, clothesPicture;
  engine::SpritePtr panel;
  std::array<engine::ButtonPtr, 2 * kItemsPerGroup> itemButtons;
  std::array<engine::SpritePtr, 2 * kItemsPerGroup> ticks;
  engine::ButtonPtr clothesTab, headwearTab;
};
