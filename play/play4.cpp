#include "play/play4.h"

#include <algorithm>
#include <cstdlib>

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
constexpr float kBubbleScale = 1.08f;
// From the deciding tap: the new deal at 1.5 s, taps and the sound button open at 3.7 s.
constexpr double kFeedbackWait = 0.5, kFeedbackGrow = 1.0, kShutAfterAnswer = 3.7;
// After a wrong tap the try-again picture grows in the touched cell, no wider than a cell, so
// that every other bubble, the glowing right ones too, stays in sight.
constexpr float kCellPitch = 210;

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
    glow = answer_marks::makeGlow(assets(), answer_marks::kRoundGlow);
    addChild(glow);
    addFeedbackPicture(*glow);
  }
  for (std::size_t i = 0; i < kCells; ++i) {
    auto& bubble = bubbles[i];
    bubble = Button::create(assets(), kBubble, kBubble, kBubble);
    const float c = static_cast<float>(i % kColumns), r = static_cast<float>(i / kColumns);
    bubble->setPosition(margin.x + 220 + 210 * c, visibleSize.height - margin.y - 220 - 170 * r);
    const float middle = bubble->contentSize().height / 2;
    // The first piece stands at the right, as Arabic is read; the three are 59 apart, the
    // middle one on the bubble's middle.
    const float pieceX[] = {148, 89, 30};
    for (std::size_t p = 0; p < bubbleLabels[i].size(); ++p) {
      auto& label = bubbleLabels[i][p];
      label = syllablePiece("", 50, pieceX[0] - pieceX[1]);
      label->setPosition(pieceX[p], middle);
      bubble->addChild(label);
    }
    bubble->setClickListener(touchWhileInPlay([this](Node& sender) { buttonCallBack(sender); }));
    addChild(bubble);
  }
  deal();
  for (auto& bubble : bubbles) bubble->setScale(0);
  popIn();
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
  sender.setOpacity(0);
  playEffect("sound/gelembung_pecah.mp3", kCentre);
  if (sender.tag() == question.questionSlot) {
    if (++foundCount < kRightCells) return;
    // The third right bubble completes the question: one right answer.
    recordAnswer(static_cast<std::size_t>(sender.tag()));
    const std::string praise = _Helper::ToString(std::rand() % 4 + 1);
    playEffect("sound/star.mp3", kCentre);
    playEffect("sound/benar" + praise + ".mp3", kRight);
    rightPicture->setPicture(assets().picture("bermain/benar" + praise + ".png"));
    holdPoints([this] { addPoints(10); });
    showFeedback(*rightPicture, &Play4::benarCallBack);
    for (auto& bubble : bubbles) bubble->setEnabled(false);
  } else {
    recordAnswer(static_cast<std::size_t>(sender.tag()));
    playEffect("sound/salah.mp3", kRight);
    // The points never go below 0.
    holdPoints([this] { addPoints(score >= 2 ? -2 : 0); });
    showCorrection(sender);
  }
  inputOpen = false;
  after(kShutAfterAnswer, [this] { inputOpen = true; });
}

void Play4::addPoints(int points) {
  score += points;
  pointsLabel->setString(_Helper::ToString(score));
}

void Play4::showFeedback(Sprite& picture, void (Play4::*next)(), float scale) {
  picture.runAction(sequence({delay(kFeedbackWait), easeBackOut(scaleTo(kFeedbackGrow, scale)),
                              call(whileInPlay([this, next] { (this->*next)(); }))}));
}

// The try-again picture grows in the touched cell and the right bubbles not yet popped glow.
void Play4::showCorrection(const Node& touched) {
  wrongPicture->setPosition(touched.position());
  const float width = wrongPicture->contentSize().width;
  showFeedback(*wrongPicture, &Play4::salahCallBack, width > 0 ? kCellPitch / width : 1.0f);
  auto glow = rightGlows.begin();
  for (auto& bubble : bubbles)
    if (bubble->tag() == question.questionSlot && bubble->opacity() > 0)
      answer_marks::glowAround(**glow++, *bubble);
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
