/*
 * Dresses one character from a panel of item buttons in two groups, headwear and clothes.
 * `createScene` puts the character number in the global `opsiCostum`, from which the stored keys,
 * picture paths and positions are then derived. A tap goes through `clickButton` and
 * `clickConfirm` to one of the two wear methods, which stores the choice at once, changes the
 * picture and moves the tick, so leaving has nothing to save. Tags, `itemButtons` and `ticks`
 * share one numbering, with the headwear first and the clothes after it.
 */
#include "menus/rewards.h"

#include <string>

#include "engine/actions.h"
#include "shell/admob_helper.h"
#include "shell/globals.h"
#include "shell/helper.h"
#include "shell/navigation.h"
#include "shell/stored_keys.h"

using namespace engine;

namespace {

// What differs between the two characters; the costume option picks the row.
struct Character {
  const char* body;
  // Serves as the stored key and as the stem of the headwear's picture files.
  const char* headwearKey;
  const char* clothesKey;
  Vec2 headwearAt;  // on the body
};

constexpr Character kCharacters[] = {
    {"badanCowok", keys::kBoyCap, keys::kBoyClothes, {129, 505}},
    {"badanCewek", keys::kGirlHeadscarf, keys::kGirlClothes, {113, 331}},
};

const Character& character() {
  // `opsiCostum` must already be 1 or 2: 1 picks the boy's row 0, 2 the girl's row 1.
  return kCharacters[opsiCostum - 1];
}

std::string number(int n) {
  return _Helper::ToString(n);
}

std::string wornHeadwear(int n) {
  return "menu/character/" + std::string(character().headwearKey) + "-" + number(n) + ".png";
}

std::string wornClothes(int n) {
  // Character 2 with item 3 gives "menu/character/baju2-3.png".
  return "menu/character/baju" + number(opsiCostum) + "-" + number(n) + ".png";
}

// The picture on the button comes from another folder than the worn one but has the same stem and
// number, so a new item needs a file in both.
std::string offeredHeadwear(int n) {
  return "menu/kostum/" + std::string(character().headwearKey) + "-" + number(n) + ".png";
}

std::string offeredClothes(int n) {
  return "menu/kostum/baju" + number(opsiCostum) + "-" + number(n) + ".png";
}

// A tab picture: "b_baju" or "b_peci" (the girl's headscarf tab too), state 1 or 2.
std::string tabPicture(const char* kind, int state) {
  // For the boy, "b_peci" in state 2 gives "menu/kostum/b_peci1-2.png".
  return "menu/kostum/" + std::string(kind) + number(opsiCostum) + "-" + number(state) + ".png";
}

}  // namespace

ScenePtr Rewards::createScene(Director& director, int option) {
  // Has to be set before the scene is made, because `build` reads it through `character()`.
  opsiCostum = option;
  return sceneWith<Rewards>(director);
}

void Rewards::build() {
  AdmobHelper::setScreenName(director(), "Reward Page");
  handleBack({}, [this] { backByKey(); });

  const float W = visibleSize.width, H = visibleSize.height;
  auto background = Sprite::create(assets(), "menu/bg.png");
  background->setPosition(W / 2, H / 2);
  addChild(background);
  addBackButton();

  // Both numbers are read before `dressBody`, which picks its pictures by them.
  headwearNumber = readCostume(store(), character().headwearKey);
  clothesNumber = readCostume(store(), character().clothesKey);
  dressBody();

  panel = Sprite::create(assets(), "menu/kostum/panelKostum2.png");
  panel->setPosition(margin.x + 772, margin.y + 359);
  addChild(panel);
  auto title = Sprite::create(assets(), "menu/kostum/judul.png");
  title->setPosition(W / 2, H - title->contentSize().height / 2 - 10);
  addChild(title);

  addItemButtons();
  addTabs();
  // Needs the ticks made by `addItemButtons`. A stored number outside the group yields null, and
  // then no item is ticked.
  if (auto* t = tick(false, headwearNumber)) t->setVisible(true);
  if (auto* t = tick(true, clothesNumber)) t->setVisible(true);
}

void Rewards::addBackButton() {
  auto back = MenuItem::create(assets(), "stage/b_back.png", "stage/b_back2.png",
                               [this](Node&) { backCallBack(); });
  const Size s = back->contentSize();
  back->setPosition(s.width / 2 + 5, visibleSize.height - s.height / 2 - 5);
  auto menu = Menu::create();
  menu->setPosition(0, 0);
  menu->addChild(back);
  addChild(menu);
}

void Rewards::dressBody() {
  auto body = Sprite::create(assets(), "menu/character/" + std::string(character().body) + ".png");
  body->setPosition(margin.x + 368, margin.y + 326);
  addChild(body, 1);
  clothesPicture = Sprite::create(assets(), wornClothes(clothesNumber));
  clothesPicture->setPosition(clothesPosition());
  body->addChild(clothesPicture);
  headwearPicture = Sprite::create(assets(), wornHeadwear(headwearNumber));
  headwearPicture->setPosition(character().headwearAt);
  body->addChild(headwearPicture);
}

void Rewards::addItemButtons() {
  for (int t = 1; t <= 2 * kItemsPerGroup; ++t) {
    // With six items to a group, tags 1 to 6 are headwear and 7 to 12 clothes, so tag 8 is clothes
    // item 2.
    const bool clothes = t > kItemsPerGroup;
    const int n = clothes ? t - kItemsPerGroup : t;
    auto button = Button::create(assets(), "menu/kostum/panelPilihan.png");
    button->setTag(t);
    // Two columns of three rows; item 6 of each group lands top left, item 1 top right.
    const int k = t % kItemsPerGroup;
    // Tag 8 leaves k = 2, hence column 0 and row 1, at (120, 254). The last item of a group leaves
    // k = 0 and so takes the first place.
    button->setPosition(120.0f + 155.0f * static_cast<float>(k % 2),
                        399.0f - 145.0f * static_cast<float>(k / 2));
    button->setClickListener([this](Node& sender) { clickButton(sender); });
    const Size b = button->contentSize();

    auto mark = Sprite::create(assets(), "menu/kostum/centang.png");
    mark->setPosition(117, b.height - 17);
    mark->setVisible(false);
    button->addChild(mark);
    auto picture = Sprite::create(assets(), clothes ? offeredClothes(n) : offeredHeadwear(n));
    picture->setPosition(b.width / 2, b.height / 2 - 5);
    button->addChild(picture);

    // The clothes show first, in step with `addTabs`, which gives the clothes tab its state 2
    // picture from the start.
    button->setVisible(clothes);
    panel->addChild(button);
    itemButtons[static_cast<std::size_t>(t - 1)] = button;
    ticks[static_cast<std::size_t>(t - 1)] = mark;
  }
}

void Rewards::addTabs() {
  const Size p = panel->contentSize();
  clothesTab = Button::create(assets(), tabPicture("b_baju", 2), tabPicture("b_baju", 2));
  const Size c = clothesTab->contentSize();
  clothesTab->setPosition(p.width + c.width / 2 - 15, p.height - c.height / 2 - 35);
  clothesTab->setClickListener([this](Node&) { clickButtonBaju(); });
  panel->addChild(clothesTab);

  headwearTab = Button::create(assets(), tabPicture("b_peci", 1), tabPicture("b_peci", 2));
  const Size h = headwearTab->contentSize();
  // One and a half heights down puts this tab right under the clothes tab when both are equally
  // tall: at 100 units their centres lie 85 and 185 below the panel's top.
  headwearTab->setPosition(p.width + h.width / 2 - 15, p.height - 1.5f * h.height - 35);
  headwearTab->setClickListener([this](Node&) { clickButtonPeci(); });
  panel->addChild(headwearTab);
}

// --- Touch handlers --------------------------------------------------------------------------

void Rewards::clickButtonBaju() {
  clothesTab->loadTextures(tabPicture("b_baju", 2), tabPicture("b_baju", 2));
  headwearTab->loadTextures(tabPicture("b_peci", 1), tabPicture("b_peci", 2));
  showGroup(true);
}

void Rewards::clickButtonPeci() {
  clothesTab->loadTextures(tabPicture("b_baju", 1), tabPicture("b_baju", 2));
  headwearTab->loadTextures(tabPicture("b_peci", 2), tabPicture("b_peci", 2));
  showGroup(false);
}

void Rewards::showGroup(bool clothes) {
  // A button shows when its group and the wanted one agree: with `clothes` false, tag 3 gives
  // false == false and is shown, while tag 9 is hidden.
  for (const auto& button : itemButtons)
    button->setVisible((button->tag() > kItemsPerGroup) == clothes);
}

void Rewards::clickButton(Node& sender) {
  audio().stopAllEffects();
  click();
  log().write("click yes");
  touchedTag = sender.tag();
  clickConfirm();
}

void Rewards::clickConfirm() {
  // Undoes the numbering of `addItemButtons`: tag 9 becomes clothes item 3.
  if (touchedTag <= kItemsPerGroup)
    wearHeadwear(touchedTag);
  else
    wearClothes(touchedTag - kItemsPerGroup);
}

void Rewards::wearHeadwear(int n) {
  // The old tick is found by the old number, so this must precede the change of `headwearNumber`.
  // Tapping the item already worn hides its tick here and shows it again below.
  if (auto* t = tick(false, headwearNumber)) t->setVisible(false);
  store().setInt(character().headwearKey, n);
  headwearPicture->setPicture(assets().picture(wornHeadwear(n)));
  headwearNumber = n;
  // No null check is needed, since `n` comes from a button's tag and lies within the group.
  tick(false, n)->setVisible(true);
}

void Rewards::wearClothes(int n) {
  if (auto* t = tick(true, clothesNumber)) t->setVisible(false);
  store().setInt(character().clothesKey, n);
  clothesPicture->setPicture(assets().picture(wornClothes(n)));
  clothesNumber = n;
  // Must follow the new `clothesNumber`, which `clothesPosition` reads; otherwise the girl's first
  // dress would be placed at the height of the previous one.
  clothesPicture->setPosition(clothesPosition());
  tick(true, n)->setVisible(true);
}

void Rewards::backCallBack() {
  if (!beginLeaving()) return;
  audio().stopAllEffects();
  click();
  director().replaceScene(mainMenuScene(director()), fade(0.5));
}

// The key leaves at once, without the fade of the back button.
void Rewards::backByKey() {
  if (!beginLeaving()) return;
  audio().stopAllEffects();
  click();
  director().replaceScene(mainMenuScene(director()));
}

// --- Helpers -----------------------------------------------------------------------------------

Vec2 Rewards::clothesPosition() const {
  // The boy's clothes never move; the picture of the girl's first dress sits 5 units lower.
  if (opsiCostum == 1) return {129, 181};
  return {110, clothesNumber == 1 ? 153.0f : 158.0f};
}

Sprite* Rewards::tick(bool clothes, int n) const {
  if (n < 1 || n > kItemsPerGroup) return nullptr;
  // Clothes ticks follow the headwear ones, so clothes item 2 is at index 6 + 2 - 1 = 7, where its
  // button with tag 8 is stored too.
  return ticks[static_cast<std::size_t>((clothes ? kItemsPerGroup : 0) + n - 1)].get();
}

engine::ScenePtr costumeRoomScene(engine::Director& director, int character) {
  return Rewards::createScene(director, character);
}
