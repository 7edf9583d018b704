/*
 * Hangs the credit lines and the close button on a panel that starts below the screen, so one move
 * action carries them all in and out. The panel has to exist before either is added, as both are
 * its children and the close button is placed by its size. The back button, the close button and
 * the Back key all end in `leave`, which matches the 1.0 s slide with a 1.0 s timer for the scene
 * change.
 */
#include "menus/info.h"

#include <array>

#include "engine/label.h"
#include "shell/helper.h"
#include "shell/navigation.h"
#include "shell/read_plist.h"

using namespace engine;

namespace {

constexpr const char* kNamesFile = "credits.plist";
// In Indonesian, as every screen is. The voices are read by a speech synthesiser, which the
// names credit.
constexpr std::array<const char*, 5> kRoles = {"- PRODUSER -", "- ILUSTRATOR -", "- PEMROGRAM -",
                                               "- KOMPOSER -", "- SUARA -"};
constexpr Color4B kTextColour{128, 57, 39, 255};

}  // namespace

void Info::build() {
  handleBack({}, [this] { backClick(); });

  auto background = Sprite::create(assets(), "menu/bg.png");
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(background);

  addCreditsPanel();
  addCreditLines();

  btnBack = Button::create(assets(), "stage/b_back.png");
  const Size back = btnBack->contentSize();
  btnBack->setPosition(back.width / 2 + 5, visibleSize.height - back.height / 2 - 5);
  btnBack->setClickListener([this](Node&) { backClick(); });
  addChild(btnBack);

  // Just right of the panel's top-right corner.
  btnClose = Button::create(assets(), "menu/b_exit.png");
  const Size panel = creditsPanel->contentSize();
  const Size close = btnClose->contentSize();
  btnClose->setPosition(panel.width + close.width / 2 + 5, panel.height - close.height);
  btnClose->setClickListener([this](Node&) { closeClick(); });
  creditsPanel->addChild(btnClose);

  audio().stopAllEffects();
}

void Info::addCreditsPanel() {
  creditsPanel = Sprite::create(assets(), "menu/setting/credits.png");
  // Centred at minus its own full height, the panel waits with its top edge half a height below
  // the screen. `leave` slides it back to this same spot.
  creditsPanel->setPosition(visibleSize.width / 2, -creditsPanel->contentSize().height);
  creditsPanel->runAction(
      easeBackOut(moveTo(1.0, {visibleSize.width / 2, visibleSize.height / 2 + 45})));
  addChild(creditsPanel);
}

void Info::addCreditLines() {
  const auto names = readNames();
  for (std::size_t i = 0; i < kRoles.size(); ++i) {
    // In the panel's coordinates the names stand at 478, 393, 308, 223 and 138, with each role 35
    // units above its name, so the first role is at 513.
    const float y = 478 - 85 * static_cast<float>(i);
    const std::pair<std::string, float> lines[] = {{kRoles[i], y + 35}, {names[i], y}};
    for (const auto& [text, lineY] : lines) {
      auto label = Label::createWithTTF(text, "fonts/po.ttf", 30);
      label->setTextColor(kTextColour);
      label->setPosition(273, lineY);
      creditsPanel->addChild(label);
    }
  }
}

std::vector<std::string> Info::readNames() {
  // Sized by the roles, so `addCreditLines` can index it without a check. A shorter list leaves
  // the last names empty, and entries past the fifth are ignored.
  std::vector<std::string> names(kRoles.size());
  // Without the file the roles still show.
  const Value list = readPlistForScreen(assets(), log(), kNamesFile, "credits").value_or(Value{});
  const auto& given = list.asArray();
  for (std::size_t i = 0; i < names.size() && i < given.size(); ++i) names[i] = given[i].asString();
  return names;
}

void Info::backClick() {
  leave(backFromButton() ? btnBack.get() : nullptr);
}

void Info::closeClick() {
  leave(btnClose.get());
}

void Info::leave(Button* pressed) {
  // Tested first, so a refused exit makes no click and starts no second slide or timer.
  if (!beginLeaving()) return;
  click(1.0f);
  creditsPanel->runAction(
      easeBackIn(moveTo(1.0, {visibleSize.width / 2, -creditsPanel->contentSize().height})));
  if (pressed) pressed->runAction(pulse());
  after(1.0, [this] { director().replaceScene(settingsScene(director())); });
}

engine::ScenePtr creditsScene(engine::Director& director) {
  return Info::createScene(director);
}
