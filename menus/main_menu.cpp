/*
 * Builds the main menu screen and turns its presses into a scene change, a popup or the end of the
 * app. The screen is put up in an order that matters, then the title's float and the voices start.
 * A handler that leaves first claims the departure through beginLeaving, so a second press does
 * nothing; usually it then clicks, pulses its button and swaps the scene once the pulse is over.
 * Handlers that only open or close a popup ask isLeaving instead, because the screen stays. Two
 * flags, isCostumeOpen and isExitOpen, tell the Back key which popup to close, and the menu
 * buttons are disabled while a popup is open.
 */
#include "menus/main_menu.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions.h"
#include "menus/dressed_character.h"
#include "menus/name_line.h"
#include "shell/admob_helper.h"
#include "shell/navigation.h"
#include "shell/stored_keys.h"

using namespace engine;

namespace {

// Dims the menu behind a popup.
constexpr Color4B kPopupShade{0, 0, 0, 100};
// Long enough for the 0.2 s pulse to be seen whole before the screen changes or the app ends.
constexpr double kPulseWait = 0.35;

// The name of the child who plays, beside the button to change child.
constexpr Color4B kNameInk{40, 40, 70, 255};

}  // namespace

void MainMenu::build() {
  AdmobHelper::setScreenName(director(), "Main Menu");
  // Runs before anything reads the store: the characters' costumes and the music setting below
  // both come from it.
  runFirstLaunchSetup(store());
  setKeyboardEnabled(true);

  const float W = visibleSize.width, H = visibleSize.height;
  auto background = Sprite::create(assets(), "menu/bg.png");
  background->setPosition(W / 2, H / 2);
  addChild(background, 0);

  // Must come before addCharacters, which may place the change-child button by the position and
  // size of btnSetting.
  addMainButtons();

  title = Sprite::create(assets(), "menu/judul.png");
  title->setPosition(margin + Vec2{672, 646});
  addChild(title, 1);

  addCharacters();
  addCostumePopup();
  addMoreGamesBox();
  addExitPopup();

  // Needs the title sprite made above, since the float runs on it.
  titleCallBack();
  speak("sound/judul.mp3", 0.0f);
  startVoices();
}

void MainMenu::addMainButtons() {
  const float W = visibleSize.width, H = visibleSize.height;
  // Makes an item that shows the same picture in both states and calls the given method on this
  // screen. The handler is captured by value, so the callback still holds it after this function
  // has returned.
  auto item = [this](const char* picture, void (MainMenu::*handler)()) {
    return MenuItem::create(assets(), picture, picture,
                            [this, handler](Node&) { (this->*handler)(); });
  };
  btnPlay = item("menu/b_play1.png", &MainMenu::GoToStagePlay);
  btnPlay->setPosition(margin + Vec2{789, 370});
  btnStudy = item("menu/b_study1.png", &MainMenu::GoToStageStudy);
  btnStudy->setPosition(margin + Vec2{491, 370});
  btnCostume = item("menu/b_kostum.png", &MainMenu::ShowRewards);
  btnCostume->setPosition(W / 2, margin.y + 180);
  btnSetting = item("menu/b_setting1.png", &MainMenu::GoToVerifikasi);
  // Tucked into the top-left corner, 5 units from both edges.
  const Size s = btnSetting->contentSize();
  // Positions are centres, hence the half sizes: an 80 x 80 picture on a screen 720 high is
  // centred at (45, 675), which puts its left edge at 5 and its top edge at 715.
  btnSetting->setPosition(s.width / 2 + 5, H - s.height / 2 - 5);

  auto menu = Menu::create();
  // At the origin, the items' positions can be given in the screen's own coordinates.
  menu->setPosition(0, 0);
  for (const auto& i : {btnPlay, btnStudy, btnCostume, btnSetting}) menu->addChild(i);
  addChild(menu, 1);
}

void MainMenu::addCharacters() {
  // With one child both characters stand as they always have; with more, the one of the child
  // who plays, in their place, and the button to change child with that child's name.
  std::vector<Child> children;
  // If the list cannot be read it stays empty, and the menu falls back to showing both characters
  // without the change-child button.
  if (auto all = director().children().all()) children = std::move(all).value();
  const auto playing = std::find_if(children.begin(), children.end(), [this](const Child& c) {
    return c.number == director().child();
  });
  // Both conditions are needed: with two children but no match for the director's current number,
  // `playing` is the end iterator and must not be dereferenced. The tests of `several` below guard
  // each use of it.
  const bool several = children.size() > 1 && playing != children.end();
  for (const int character : {1, 2}) {
    if (several && playing->character != character) continue;
    auto body = dressedCharacter(assets(), store(), character);
    body->setPosition(margin + (character == 1 ? Vec2{216, 365} : Vec2{1086, 331}));
    addChild(body, 0);
  }
  if (several) addChangeChildButton(playing->name);
}

void MainMenu::addChangeChildButton(const std::string& name) {
  btnChangeChild = Button::create(assets(), "menu/anak/b_ganti.png", "menu/anak/b_ganti2.png");
  btnChangeChild->setName("ganti_anak");
  // Beside the settings button in the top-left corner, small and out of a child's way.
  const Size s = btnChangeChild->contentSize();
  const Vec2 settings = btnSetting->position();
  // The right edge of the settings button plus a gap of 12. With a settings button 80 wide,
  // centred at 45, this gives 45 + 40 + 12 = 97 as the left edge of the new button.
  const float left = settings.x + btnSetting->contentSize().width / 2 + 12;
  btnChangeChild->setPosition(left + s.width / 2, visibleSize.height - s.height / 2 - 5);
  // This button is not part of the menu built in addMainButtons, so setMenuItemsEnabled has to
  // treat it separately.
  btnChangeChild->setClickListener([this](Node&) { GoToChildChoice(); });
  addChild(btnChangeChild, 1);
  // The name of who plays, under the button that changes it, clear of the title's letters.
  auto plate = nameLine(name, 28, kNameInk, {s.width + 60, 40});
  // The button's foot lies s.height + 5 below the top of the screen. The plate is 40 high and
  // centred on its position, so a centre 24 lower leaves 4 units between the button and the plate.
  plate->setPosition(left + s.width / 2, visibleSize.height - s.height - 5 - 24);
  addChild(plate, 1);
}

void MainMenu::addCostumePopup() {
  const float W = visibleSize.width, H = visibleSize.height;
  costumeLayer = LayerColor::create(kPopupShade, visibleSize);
  costumeLayer->setVisible(false);
  addChild(costumeLayer, 2);

  costumePanel = Sprite::create(assets(), "menu/kostum/panelKostum1.png");
  // Parked one full screen height above its resting place in the middle. The same point is handed
  // to SlidingPopup below as the place the panel slides out to.
  costumePanel->setPosition(W / 2, 1.5f * H);
  costumeLayer->addChild(costumePanel);
  const Size p = costumePanel->contentSize();

  const struct {
    const char* picture;
    int character;
    float x;
  } choices[] = {{"menu/kostum/kostumBoy.png", 1, 204}, {"menu/kostum/kostumGirl.png", 2, 563}};
  for (const auto& c : choices) {
    auto choice = Button::create(assets(), c.picture, c.picture, c.picture);
    // The tag is how the choice reaches GoToRewards, which passes it on as the character to dress.
    choice->setTag(c.character);
    choice->setPosition(c.x, p.height - 240);
    choice->setClickListener([this](Node& sender) { GoToRewards(sender); });
    costumePanel->addChild(choice);
  }

  auto popupTitle = Sprite::create(assets(), "menu/kostum/judul.png");
  popupTitle->setPosition(p.width / 2, p.height);
  costumePanel->addChild(popupTitle);

  btnCostumeClose =
      Button::create(assets(), "menu/b_exit.png", "menu/b_exit.png", "menu/b_exit.png");
  // Centred on the panel's top-right corner, so half of the button hangs over each edge.
  btnCostumeClose->setPosition(p.width, p.height);
  btnCostumeClose->setClickListener([this](Node&) { confirmClose2(); });
  costumePanel->addChild(btnCostumeClose);

  costumePopup = SlidingPopup(costumeLayer, costumePanel, {W / 2, H / 2}, {W / 2, 1.5f * H});
  // Picks the buttons out of the panel's children by type: the two choices and the close button
  // match, the title sprite does not. It has to run after the last button is added, or that button
  // would not be registered with the popup.
  for (const auto& button : costumePanel->children())
    if (auto b = std::dynamic_pointer_cast<Button>(button)) costumePopup.addButton(b);
}

void MainMenu::addMoreGamesBox() {
  const float W = visibleSize.width, H = visibleSize.height;
  auto box = Button::create(assets(), "ads/moregames_box.png");
  // Anchored at its own top-right corner, so the box sits flush in the screen's corner whatever
  // the size of its picture.
  box->setAnchorPoint({1, 1});
  box->setPosition(W, H);
  box->setClickListener([this](Node&) { moreGameClick(); });
  addChild(box, 1);

  const Size b = box->contentSize();
  auto advert = Sprite::create(assets(), "ads/com_warnelo_zabolu.png");
  // Hangs from its top edge, centred, 10 units below the top of the box.
  advert->setAnchorPoint({0.5f, 1.0f});
  advert->setPosition(b.width / 2, b.height - 10);
  box->addChild(advert, 1);
}

void MainMenu::addExitPopup() {
  const float W = visibleSize.width, H = visibleSize.height;
  exitLayer = LayerColor::create(kPopupShade, visibleSize);
  exitLayer->setVisible(false);
  addChild(exitLayer, 1);

  exitBox = Sprite::create(assets(), "menu/box-exit.png");
  exitBox->setPosition(W / 2, 1.5f * H);
  exitLayer->addChild(exitBox);
  const Size b = exitBox->contentSize();

  auto question = Sprite::create(assets(), "menu/text-exit.png");
  question->setPosition(b.width / 2, b.height / 2);
  exitBox->addChild(question);

  btnLater = Button::create(assets(), "menu/b_nanti.png");
  btnLater->setPosition(187, b.height - 340);
  // This button ends the app; the one in the corner of the box, wired to confirmClose, goes back
  // to the menu.
  btnLater->setClickListener([this](Node&) { gameExit(); });
  exitBox->addChild(btnLater);

  btnReview = Button::create(assets(), "menu/b_review.png");
  btnReview->setPosition(515, b.height - 340);
  btnReview->setClickListener([this](Node&) { gameReview(); });
  exitBox->addChild(btnReview);

  btnExitClose = Button::create(assets(), "menu/b_exit.png");
  btnExitClose->setPosition(b.width, b.height);
  btnExitClose->setClickListener([this](Node&) { confirmClose(); });
  exitBox->addChild(btnExitClose);

  // Built once the layer and the box exist, with the resting place first and the parked place
  // second, as for the costume popup.
  exitPopup = SlidingPopup(exitLayer, exitBox, {W / 2, H / 2}, {W / 2, 1.5f * H});
  for (const auto& button : {btnLater, btnReview, btnExitClose}) exitPopup.addButton(button);
}

void MainMenu::titleCallBack() {
  // The three moves add up to zero (-40 + 80 - 40 across, 20 + 0 - 20 up), so each 9 s round ends
  // where it began and the title never drifts. From x 672 it goes to 632, 712 and back to 672.
  // Changing one move means balancing the others.
  title->runAction(repeatForever(
      sequence({moveBy(3.0, {-40, 20}), moveBy(3.0, {80, 0}), moveBy(3.0, {-40, -20})})));
}

void MainMenu::startVoices() {
  // The sub-title follows the title voice; the theme waits for both.
  soundAfter(1.7, [this] {
    static const char* const subtitles[] = {"sound/subjudul.mp3", "sound/subjudul2.mp3",
                                            "sound/subjudul3.mp3"};
    // The draw runs from 1 to 3 and the array from 0, hence the minus one: a 3 picks subtitles[2],
    // the third recording.
    speak(subtitles[director().random().uniform(1, 3) - 1], 0.0f);
    // The setting is read when this callback runs, not when the screen is built.
    if (store().getBool(keys::kMusicOn)) audio().playBackgroundMusic("sound/theme.mp3", true);
  });
}

// --- Touch handlers --------------------------------------------------------------------------

void MainMenu::GoToStageStudy() {
  if (!beginLeaving()) return;
  // Stops the voices before the click is played; in the other order the click would be cut off
  // too.
  audio().stopAllEffects();
  click();
  btnStudy->runAction(pulse());
  after(kPulseWait,
        [this] { director().replaceScene(volumeChoiceScene(director()), flipAngular(1.0)); });
}

void MainMenu::GoToChildChoice() {
  // The popup flags are tested first, and the order matters: beginLeaving on a press that is then
  // dropped would mark the screen as leaving, and later presses would be ignored.
  if (isCostumeOpen || isExitOpen || !beginLeaving()) return;
  audio().stopAllEffects();
  click();
  btnChangeChild->runAction(pulse());
  after(kPulseWait, [this] { director().replaceScene(childChoiceScene(director()), fade(0.5)); });
}

void MainMenu::GoToStagePlay() {
  if (!beginLeaving()) return;
  audio().stopAllEffects();
  click();
  btnPlay->runAction(pulse());
  after(kPulseWait, [this] { director().replaceScene(gameSelectionScene(director()), fade(0.5)); });
}

void MainMenu::GoToVerifikasi() {
  if (!beginLeaving()) return;
  audio().stopAllEffects();
  click();
  btnSetting->runAction(pulse());
  after(kPulseWait, [this] { director().replaceScene(parentGateScene(director())); });
}

void MainMenu::ShowRewards() {
  if (isLeaving()) return;
  click();
  // Set at once, while the panel is still waiting to slide, so a Back press in that time already
  // closes this popup instead of opening the exit one.
  isCostumeOpen = true;
  costumePopup.open(kPulseWait, 0.5);  // after the pulse
  // The items stay off until one of the two closing paths gives them back in its callback.
  setMenuItemsEnabled(false);
  log().write("show rewards");
  btnCostume->runAction(pulse());
}

void MainMenu::GoToRewards(Node& sender) {
  if (!beginLeaving()) return;
  audio().stopAllEffects();
  click();
  director().replaceScene(costumeRoomScene(director(), sender.tag()), fade(0.5));
}

void MainMenu::confirmClose2() {
  if (isLeaving()) return;
  click();
  btnCostumeClose->runAction(pulse());
  // The flag and the buttons change only in the callback, once the panel is out. Until then the
  // change-child button and the more-games box still see the popup as open and ignore presses.
  costumePopup.close(1.0, 1.1, [this] {
    setMenuItemsEnabled(true);
    isCostumeOpen = false;
  });
}

void MainMenu::moreGameClick() {
  // The more-games box is not among the buttons that setMenuItemsEnabled switches off, so it tests
  // the costume flag itself, before claiming the departure.
  if (isCostumeOpen || !beginLeaving()) return;
  // Logged after the guard, so a press that is dropped is not counted.
  AdmobHelper::LogFirebaseEvent(director(), "moregames_click");
  click();
  // The more-games page leads out of the app: a grown-up opens it. The gate silences every
  // effect as it opens, so it waits as the buttons do, and the click is heard.
  after(kPulseWait, [this] {
    director().replaceScene(parentGateSceneFor(director(), BehindGate::MoreGamesPage));
  });
}

void MainMenu::gameExit() {
  if (!beginLeaving()) return;
  click();
  btnLater->runAction(pulse());
  after(kPulseWait, [this] { director().end(); });
}

void MainMenu::gameReview() {
  if (!beginLeaving()) return;
  audio().stopAllEffects();
  click();
  btnReview->runAction(pulse());
  // The store's rating page lies outside the app: a grown-up opens it, and the app then ends.
  after(kPulseWait, [this] {
    director().replaceScene(parentGateSceneFor(director(), BehindGate::RatingPage));
  });
}

void MainMenu::confirmClose() {
  if (isLeaving()) return;
  click();
  btnExitClose->runAction(pulse());
  slideExitBoxOut([this] {
    isExitOpen = false;
    setMenuItemsEnabled(true);
  });
}

// --- The Back key ------------------------------------------------------------------------------

void MainMenu::onKeyReleased(KeyEvent& event) {
  // Other keys are ignored, and so is Back once a departure has begun: a popup must not open while
  // the scene is about to change.
  if (event.keyCode != kKeyBack || isLeaving()) return;
  click();
  // The costume popup is checked first; the exit popup cannot open over it.
  if (isCostumeOpen)
    closeCostumePopupByKey();
  else if (isExitOpen)
    closeExitPopupByKey();
  else
    openExitPopup();
}

void MainMenu::openExitPopup() {
  isExitOpen = true;
  // No wait before the slide, unlike the costume popup: a key opened it, so there is no button
  // pulse to let finish.
  exitPopup.open(0, 1.0);
  setMenuItemsEnabled(false);
}

void MainMenu::closeExitPopupByKey() {
  // Cleared before the slide, whereas confirmClose clears it afterwards. A second Back press while
  // the box is still moving therefore goes to openExitPopup and brings the box back.
  isExitOpen = false;
  click();
  slideExitBoxOut([this] { setMenuItemsEnabled(true); });
}

void MainMenu::closeCostumePopupByKey() {
  // Half a second here against 1.0 s from the close button, with the callback due as the slide
  // ends.
  costumePopup.close(0.5, 0.5, [this] {
    isCostumeOpen = false;
    setMenuItemsEnabled(true);
  });
}

void MainMenu::slideExitBoxOut(std::function<void()> thenGiveBack) {
  exitPopup.close(1.0, 1.1, std::move(thenGiveBack));
}

// --- Helpers -----------------------------------------------------------------------------------

void MainMenu::setMenuItemsEnabled(bool enabled) {
  for (const auto& item : {btnPlay, btnStudy, btnCostume, btnSetting}) item->setEnabled(enabled);
  // Null unless addCharacters found several children and made the button.
  if (btnChangeChild) btnChangeChild->setEnabled(enabled);
}

engine::ScenePtr mainMenuScene(engine::Director& director) {
  return MainMenu::createScene(director);
}
