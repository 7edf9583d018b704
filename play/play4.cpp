#include "play/play4.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "play/answer_marks.h"
#include "play/countdown.h"
#include "play/counter_box.h"
#include "play/syllable_piece.h"
#include "shell/helper.h"

using namespace engine;

namespace {

constexpr const char* kBubble = "bermain/pecah-gelembung.png";
constexpr const char* kInstruction = "sound/question_pecahkan_gelembung.mp3";
// The voices come from the right, the title and the other sounds from the centre.
constexpr float kCentre = 0.0f, kRight = 1.0f;
constexpr float kBubbleScale = 1.0f;
// The grid stands under the counter boxes, its cells this far apart; each bubble is 400 x 120,
// so that five rows fit under the counters of a 768-high screen. Its three pieces, 100 apart,
// are large enough for the dot under a letter to read 10 across. They sit a little right of
// the middle, leaving the left end of the bubble for the cross of a wrong tap.
constexpr float kTopBand = 130, kColumnPitch = 410, kRowPitch = 124;
constexpr float kPieceX[] = {310, 210, 110};
constexpr float kPieceSize = 72;
constexpr Vec2 kWrongMarkAt{46, 60};
// A right bubble's glow shines around its middle: at its ends it reaches 25 past the bubble,
// so that the glow of a bubble at the screen's side stays on the screen.
constexpr Rect kGlowBody{{20, 0}, {360, 120}};
// From the deciding tap: the new deal at 1.5 s, taps and the sound button open at 3.7 s; a wrong
// tap's feedback lasts the right reading's room longer.
constexpr double kFeedbackWait = 0.5, kFeedbackGrow = 1.0, kShutAfterAnswer = 3.7;
// The try-again cloud stands beside the grid, in the widest room it leaves, never larger than
// this and never over a bubble. Where the grid leaves no room (a 1280 x 768 screen), it stands
// between the counter boxes, over their facing ends where neither shows its number or icon.
constexpr float kCloudLargest = 0.6f, kCloudRoom = 8;
constexpr float kBetweenCounters = 160, kCounterBand = 110, kCounterTop = 10;

// A fraction in [0, 1) from the C library's rand, which the pop-in and shrink times use.
double randomFraction() {
  return std::rand() / (RAND_MAX + 1.0);
}

}  // namespace

Play4::Play4(engine::Director& director, const GameRow& row, GameCatalogue catalogue)
    : GameScreen(director, row, std::move(catalogue)) {}

void Play4::build() {
  reportScreenName();
  loadData();

  const float W = visibleSize.width, H = visibleSize.height;
  auto background = Sprite::create(assets(), "menu/bg.png");
  background->setPosition(W / 2, H / 2);
  addChild(background);
  timeLabel = addCounterBox(*this, assets(), W / 2 - 220, H, "bermain/t_time.png",
                            _Helper::ToString(int(timeLeft)));
  pointsLabel = addCounterBox(*this, assets(), W / 2 + 220, H, "bermain/j_true.png",
                              _Helper::ToString(score));
  backButton = addCornerButton("stage/b_back.png", -1, &Play4::backCallBack);
  setBackControl(*backButton);
  soundButton = addCornerButton("bermain/b_sound.png", 1, &Play4::soundCallback);
  setSoundButton(*soundButton);
  addBubbles();
  rightPicture = addFeedbackSprite("bermain/benar1.png");
  wrongPicture = addFeedbackSprite("bermain/salah.png");
  addResultPanel();

  switchToGameMusic();
  audio().stopAllEffects();
  playEffect("sound/bermain_pecah_gelembung_bacaan.mp3", kCentre);
  soundAfter(2.8, [this] { playEffect(kInstruction, kRight); });
  soundAfter(5.0, [this] { voiceQuestion(kRight); });
  scheduleUpdate();
  countPlay();
}

// The back button (side -1) and the sound button (side 1) fly in from above their corners.
// Both take touches only while the game is in play.
ButtonPtr Play4::addCornerButton(const char* picture, float side, void (Play4::*handler)()) {
  const float W = visibleSize.width, H = visibleSize.height;
  auto button = Button::create(assets(), picture, picture, picture);
  const Size b = button->contentSize();
  const float from = side < 0 ? -b.width : W + b.width;
  const float to = side < 0 ? b.width / 2 + 10 : W - b.width / 2 - 10;
  button->setPosition(from, H + b.height);
  button->runAction(easeBackOut(moveTo(1.0, {to, H - 10 - b.height / 2})));
  button->setClickListener(touchWhileInPlay([this, handler](Node&) { (this->*handler)(); }));
  addChild(button);
  return button;
}

void Play4::addBubbles() {
  // Behind the bubbles, so that a glow shines around a right one and never over its syllables.
  for (auto& glow : rightGlows) {
    glow = answer_marks::makeGlow(assets(), answer_marks::kWideGlow);
    addChild(glow);
    addFeedbackPicture(*glow);
  }
  for (std::size_t i = 0; i < kCells; ++i) {
    auto& bubble = bubbles[i];
    bubble = Button::create(assets(), kBubble, kBubble, kBubble);
    bubble->setPosition(cellCentre(i));
    const float middle = bubble->contentSize().height / 2;
    // The first piece stands at the right, as Arabic is read.
    for (std::size_t p = 0; p < bubbleLabels[i].size(); ++p) {
      auto& label = bubbleLabels[i][p];
      label = syllablePiece("", kPieceSize, kPieceX[0] - kPieceX[1]);
      label->setPosition(kPieceX[p], middle);
      bubble->addChild(label);
    }
    bubbleRows[i] = syllableRow(*bubble, {bubbleLabels[i].begin(), bubbleLabels[i].end()});
    bubble->setClickListener(touchWhileInPlay([this](Node& sender) { buttonCallBack(sender); }));
    addChild(bubble);
  }
  deal();
  for (auto& bubble : bubbles) bubble->setScale(0);
  popIn();
}

Vec2 Play4::cellCentre(std::size_t cell) const {
  const float c = static_cast<float>(cell % kColumns), r = static_cast<float>(cell / kColumns);
  const float middle = (static_cast<float>(kColumns) - 1) / 2;
  return {visibleSize.width / 2 + kColumnPitch * (c - middle),
          visibleSize.height - kTopBand - kRowPitch * (r + 0.5f)};
}

SpritePtr Play4::addFeedbackSprite(const char* picture) {
  auto sprite = Sprite::create(assets(), picture);
  sprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  sprite->setScale(0);
  addChild(sprite);
  addFeedbackPicture(*sprite);
  return sprite;
}

// --- Dealing --------------------------------------------------------------------------------

// Three cells show the item read; every other cell shows one of the five other items.
void Play4::deal() {
  Random& random = director().random();
  const int asked = question.questionSlot;
  std::array<int, kRightCells> rightCells{};
  for (int found = 0; found < kRightCells;) {
    const int cell = random.uniform(0, static_cast<int>(kCells) - 1);
    if (std::find(rightCells.begin(), rightCells.begin() + found, cell) ==
        rightCells.begin() + found)
      rightCells[static_cast<std::size_t>(found++)] = cell;
  }
  for (std::size_t i = 0; i < kCells; ++i) {
    int slot = asked;
    if (std::find(rightCells.begin(), rightCells.end(), static_cast<int>(i)) == rightCells.end())
      while (slot == asked) slot = random.uniform(0, static_cast<int>(question.answers.size()) - 1);
    bubbles[i]->setTag(slot);
    bubbles[i]->setName("angka_" + _Helper::ToString(slot));
    const auto& pieces = question.pictures.at(static_cast<std::size_t>(slot));
    for (std::size_t p = 0; p < pieces.size(); ++p) bubbleLabels[i][p]->setString(pieces[p]);
    arrangeSyllables(*bubbleRows[i], kPieceSize, kPieceX[0] - kPieceX[1]);
  }
}

void Play4::popIn() {
  for (auto& bubble : bubbles)
    bubble->runAction(easeBackOut(scaleTo(0.5 + randomFraction(), kBubbleScale)));
}

void Play4::redeal() {
  deal();
  for (auto& bubble : bubbles) {
    bubble->setScale(0);
    bubble->setOpacity(255);
    bubble->setEnabled(true);
  }
}

// --- Taps and answers -----------------------------------------------------------------------

void Play4::buttonCallBack(Node& sender) {
  // A popped bubble stays in its cell, invisible, until the next deal.
  if (!inputOpen || sender.opacity() == 0) return;
  playEffect("sound/gelembung_pecah.mp3", kCentre);
  if (sender.tag() == question.questionSlot) {
    sender.setOpacity(0);
    if (++foundCount < kRightCells) return;
    // The third right bubble completes the question: one right answer.
    recordAnswer(static_cast<std::size_t>(sender.tag()));
    const int praise = std::rand() % 4 + 1;
    GameScreen::praise(praise, kCentre, kRight);
    rightPicture->setPicture(
        assets().picture("bermain/benar" + _Helper::ToString(praise) + ".png"));
    holdPoints([this] { addPoints(10); });
    showFeedback(*rightPicture, &Play4::benarCallBack);
    for (auto& bubble : bubbles) bubble->setEnabled(false);
  } else {
    recordAnswer(static_cast<std::size_t>(sender.tag()));
    sayTryAgain(kRight, kRight);
    // The points never go below 0.
    holdPoints([this] { addPoints(score >= 2 ? -2 : 0); });
    showCorrection(sender);
  }
  inputOpen = false;
  const bool right = foundCount == kRightCells;
  after(kShutAfterAnswer + (right ? 0 : kRightReadingRoom), [this] { inputOpen = true; });
}

void Play4::addPoints(int points) {
  score += points;
  pointsLabel->setString(_Helper::ToString(score));
}

void Play4::showFeedback(Sprite& picture, void (Play4::*next)(), float scale, double hold) {
  std::vector<ActionPtr> steps{delay(kFeedbackWait), easeBackOut(scaleTo(kFeedbackGrow, scale))};
  if (hold > 0) steps.push_back(delay(hold));
  steps.push_back(call(whileInPlay([this, next] { (this->*next)(); })));
  picture.runAction(sequence(std::move(steps)));
}

// The touched bubble stays, marked; the try-again cloud grows beside the grid, next to it; the
// right bubbles not yet popped glow while the right one is read.
void Play4::showCorrection(Node& touched) {
  answer_marks::markWrong(assets(), touched, kWrongMarkAt);
  const Size cloud = wrongPicture->contentSize();
  const auto [at, scale] = cloudBeside(touched.position(), cloud);
  wrongPicture->setPosition(at);
  showFeedback(*wrongPicture, &Play4::salahCallBack, scale, kRightReadingRoom);
  auto glow = rightGlows.begin();
  for (auto& bubble : bubbles)
    if (bubble->tag() == question.questionSlot && bubble->opacity() > 0)
      answer_marks::glowAround(**glow++, *bubble, kGlowBody);
}

// The room under the grid and the rooms at its sides: the cloud takes the one where it can be
// largest, as near the touched bubble as it allows.
std::pair<Vec2, float> Play4::cloudBeside(Vec2 touched, Size cloud) const {
  const Size bubble = bubbles[0]->contentSize();
  const float gridLeft = cellCentre(0).x - bubble.width / 2;
  const float gridRight = cellCentre(kColumns - 1).x + bubble.width / 2;
  const float gridBottom = cellCentre(kCells - 1).y - bubble.height / 2;
  const float gridTop = visibleSize.height - kTopBand;
  const float side = gridLeft - kCloudRoom, below = gridBottom - kCloudRoom;
  if (cloud.width <= 0 || cloud.height <= 0) return {touched, 0.0f};
  const float sideScale =
      std::min((side - kCloudRoom) / cloud.width, (gridTop - kCloudRoom) / cloud.height);
  const float belowScale = (below - kCloudRoom) / cloud.height;
  const float topScale = std::min(kBetweenCounters / cloud.width, kCounterBand / cloud.height);
  if (topScale > std::max(sideScale, belowScale))
    return {{visibleSize.width / 2, visibleSize.height - kCounterTop - kCounterBand / 2}, topScale};
  if (sideScale > belowScale) {
    const float scale = std::min(kCloudLargest, sideScale);
    const float halfHeight = cloud.height * scale / 2;
    const float y = std::clamp(touched.y, halfHeight + kCloudRoom, gridTop - halfHeight);
    const bool left = touched.x < visibleSize.width / 2;
    return {{left ? side / 2 : gridRight + kCloudRoom + side / 2, y}, scale};
  }
  const float scale = std::max(0.0f, std::min(kCloudLargest, belowScale));
  const float halfWidth = cloud.width * scale / 2;
  const float x =
      std::clamp(touched.x, halfWidth + kCloudRoom, visibleSize.width - halfWidth - kCloudRoom);
  return {{x, below / 2}, scale};
}

void Play4::hideGlows() {
  for (auto& glow : rightGlows) answer_marks::hideGlow(*glow);
}

void Play4::benarCallBack() {
  hideGlows();
  foundCount = 0;
  loadData();
  addHeldPoints();
  redeal();
  rightPicture->runAction(easeBackIn(scaleTo(1.0, 0.0f)));
  goOn(2.2);
}

void Play4::salahCallBack() {
  hideGlows();
  for (auto& bubble : bubbles) answer_marks::clearWrongMark(*bubble);
  foundCount = 0;
  loadData();
  addHeldPoints();
  redeal();
  wrongPicture->runAction(easeBackIn(scaleTo(1.0, 0.0f)));
  goOn(1.5);
}

void Play4::goOn(double voiceAfter) {
  if (timeLeft <= 1.0) {
    endOfTime();
    return;
  }
  playEffect(kInstruction, kRight);
  soundAfter(voiceAfter, [this] { voiceQuestion(kRight); });
  popIn();
}

void Play4::soundCallback() {
  if (!inputOpen) return;
  inputOpen = false;
  soundButton->setEnabled(false);
  soundButton->runAction(pulse());
  audio().stopAllEffects();
  voiceQuestion(kRight);
  playAfter(1.0, [this] {
    inputOpen = true;
    soundButton->setEnabled(true);
  });
}

// --- The countdown and the end --------------------------------------------------------------

void Play4::update(double dt) {
  // The right answer's reading after a wrong tap costs no play time.
  if (countdownHeld()) return;
  if (timeLeft - dt > 0) {
    timeLeft -= dt;
    timeLabel->setString(countdownText(timeLeft));
  }
  if (wholeSecondsLeft(timeLeft) < 1) endOfTime();
}

void Play4::endOfTime() {
  // A game being left is gone in a moment: it shows no result panel.
  if (!inPlay()) return;
  endGame();
  for (auto& bubble : bubbles) {
    bubble->stopAllActions();
    bubble->runAction(easeBackIn(scaleTo(0.5 + 0.5 * randomFraction(), 0.0f)));
  }
}
