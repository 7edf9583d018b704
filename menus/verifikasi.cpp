/*
 * Asks for one number several times in a row and opens the way once the run is complete. The
 * number buttons all report to `CheckCallBack`, which keeps the run in `tapCount`; a full run
 * starts `openGate`, whose closing animation ends in `goBehind`. Back still works during that
 * animation, so both ways out go through `beginLeaving` and just the first to claim it changes the
 * scene.
 */
#include "menus/verifikasi.h"

#include "engine/layer.h"
#include "shell/admob_helper.h"
#include "shell/helper.h"
#include "shell/navigation.h"

using namespace engine;

namespace {

// A plain character pointer, so joining it to a literal needs a `std::string` on one side of the
// plus.
constexpr const char* kFolder = "menu/verifikasi/";
// The number buttons grow to 0.8 of their picture, not to full size.
constexpr float kDigitScale = 0.8f;

}  // namespace

void Verifikasi::build() {
  handleBack({}, [this] { backClick(); });

  auto background = Sprite::create(assets(), "menu/bg.png");
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(background);

  addHeading();
  // Must come before `addBoard`, which picks its two pictures by the numbers drawn here.
  drawChallenge();
  addBoard();
  // The numbers 1, 2 and 3 stand left to right at x 716, 903 and 1104 and start growing in that
  // order, 0.1 s apart, although 2 is added first.
  btnDigit2 = addDigitButton(2, margin + Vec2{903, 477}, 0, 0.7);
  btnDigit3 = addDigitButton(3, margin + Vec2{1104, 351}, 30, 0.8);
  btnDigit1 = addDigitButton(1, margin + Vec2{716, 351}, -30, 0.6);
  addBackButton();

  // A dark band along the bottom edge.
  addChild(LayerColor::create({0, 0, 0, 100}, {visibleSize.width, 110}));

  audio().stopAllEffects();
}

void Verifikasi::addHeading() {
  heading = Sprite::create(assets(), std::string(kFolder) + "khusus-ortu.png");
  const Size size = heading->contentSize();
  // Half its width above the top edge, whatever its height: it starts out of sight.
  heading->setPosition(visibleSize.width / 2, visibleSize.height + size.width / 2);
  heading->runAction(easeBounceOut(
      moveTo(1.0, {visibleSize.width / 2, visibleSize.height - size.height / 2 - 10})));
  addChild(heading);
}

void Verifikasi::drawChallenge() {
  targetDigit = director().random().uniform(1, 3);
  targetCount = director().random().uniform(3, 5);
}

void Verifikasi::addBoard() {
  board = Sprite::create(assets(), std::string(kFolder) + "text.png");
  board->setPosition(margin + Vec2{345, 372});
  const float boardHeight = board->contentSize().height;

  // For number 2 asked 4 times the board shows `2.png` and `n4.png`. Both are children of the
  // board and grow with it from nothing.
  auto digit = Sprite::create(assets(), kFolder + _Helper::ToString(targetDigit) + ".png");
  digit->setPosition(116, boardHeight / 2 + 6);
  board->addChild(digit);
  auto count = Sprite::create(assets(),
                              kFolder + std::string("n") + _Helper::ToString(targetCount) + ".png");
  count->setPosition(277, boardHeight / 2);
  board->addChild(count);

  board->setScale(0);
  board->runAction(sequence({delay(0.5), easeBackOut(scaleTo(1.0, 1.0f))}));
  addChild(board);
}

ButtonPtr Verifikasi::addDigitButton(int digit, Vec2 position, float rotation, double growDelay) {
  auto button =
      Button::create(assets(), kFolder + std::string("angka") + _Helper::ToString(digit) + ".png");
  button->setPosition(position);
  button->setRotation(rotation);
  button->setScale(0);
  button->runAction(sequence({delay(growDelay), easeBackOut(scaleTo(1.0, kDigitScale))}));
  button->setClickListener([this, digit](Node&) { CheckCallBack(digit); });
  addChild(button);
  return button;
}

void Verifikasi::addBackButton() {
  btnBack = Button::create(assets(), "stage/b_back.png");
  const Size size = btnBack->contentSize();
  // Beyond the top left corner, out of sight; `openGate` sends the button back to this same point.
  btnBack->setPosition(-size.width, visibleSize.height + size.height);
  btnBack->runAction(
      easeBackOut(moveTo(1.0, {size.width / 2 + 10, visibleSize.height - 10 - size.height / 2})));
  btnBack->setClickListener([this](Node&) { backClick(); });
  addChild(btnBack);
}

// With number 2 asked 3 times, the touches 2, 2, 1, 2, 2, 2 open the gate at the sixth, because
// the 1 sets the count back to 0.
void Verifikasi::CheckCallBack(int digit) {
  click(1.0f);
  if (digit != targetDigit) {
    tapCount = 0;
    return;
  }
  ++tapCount;
  // Once the gate is opening, further runs change nothing: it opens only once.
  if (tapCount == targetCount && !isOpening) openGate();
}

void Verifikasi::openGate() {
  isOpening = true;
  heading->runAction(easeBounceOut(
      moveTo(1.0, {visibleSize.width / 2, visibleSize.height + heading->contentSize().width / 2})));

  // Each shrink takes 1 s after its delay, so the board is gone at 1.5 s and the third number at
  // 1.8 s, just as the back button's move ends and the scene changes.
  const std::pair<Node*, double> shrinks[] = {
      {board.get(), 0.5}, {btnDigit1.get(), 0.6}, {btnDigit2.get(), 0.7}, {btnDigit3.get(), 0.8}};
  for (const auto& [node, after] : shrinks)
    node->runAction(sequence({delay(after), easeBackIn(scaleTo(1.0, 0.0f))}));

  const Size size = btnBack->contentSize();
  // Kept in a field so that `backClick` can stop this one action.
  openingExit = sequence({delay(0.8),
                          easeBackOut(moveTo(1.0, {-size.width, visibleSize.height + size.height})),
                          call([this] {
                            if (beginLeaving()) goBehind();
                          })});
  btnBack->runAction(openingExit);
}

// The two pages replace the scene; the rating choice opens the store's page and then ends the
// app's director instead.
void Verifikasi::goBehind() {
  switch (behind) {
    case BehindGate::SettingsPage:
      director().replaceScene(settingsScene(director()));
      return;
    case BehindGate::MoreGamesPage:
      director().replaceScene(moreGamesScene(director()));
      return;
    case BehindGate::RatingPage:
      AdmobHelper::showRateReview(director());
      director().end();
      return;
  }
}

// Can still win while the gate is opening, up to the moment the exit's last step claims the page.
void Verifikasi::backClick() {
  if (!beginLeaving()) return;
  click(1.0f);
  auto menu = mainMenuScene(director());
  // Back is the later wish: the settings page must not replace the main menu as it fades in.
  if (menu && openingExit) btnBack->stopAction(openingExit);
  pressBackButton(*btnBack);
  director().replaceScene(std::move(menu), fade(1.0));
}

// Names no destination, so the gate leads to the settings page, the default of `createScene`.
engine::ScenePtr parentGateScene(engine::Director& director) {
  return Verifikasi::createScene(director);
}

engine::ScenePtr parentGateSceneFor(engine::Director& director, BehindGate behind) {
  return Verifikasi::createScene(director, behind);
}
