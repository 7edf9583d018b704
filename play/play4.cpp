#include "play/play4.h"

#include <algorithm>
#include <cstdlib>

#include "play/countdown.h"
#include "play/syllable_piece.h"
#include "shell/helper.h"

using namespace engine;

namespace {

constexpr const char* kCounterFont = "fonts/Doctor Soos Bold 2.1.ttf";
constexpr const char* kBubble = "bermain/pecah-gelembung.png";
constexpr const char* kInstruction = "sound/question_pecahkan_gelembung.mp3";
// The voices come from the right, the title and the other sounds from the centre.
constexpr float kCentre = 0.0f, kRight = 1.0f;
constexpr float kBubbleScale = 1.08f;
// From the deciding tap: the new deal at 1.5 s, taps and the sound button open at 3.7 s.
constexpr double kFeedbackWait = 0.5, kFeedbackGrow = 1.0, kShutAfterAnswer = 3.7;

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
  timeLabel = addCounterBox(W / 2 - 220, "bermain/t_time.png", _Helper::ToString(int(timeLeft)));
  pointsLabel = addCounterBox(W / 2 + 220, "bermain/j_true.png", _Helper::ToString(score));
  backButton = addCornerButton("stage/b_back.png", -1, &Play4::backCallBack);
  setBackControl(*backButton);
  soundButton = addCornerButton("bermain/b_sound.png", 1, &Play4::soundCallback);
  addBubbles();
  rightPicture = addFeedbackPicture("bermain/benar1.png");
  wrongPicture = addFeedbackPicture("bermain/salah.png");
  addResultPanel();

  switchToGameMusic();
  audio().stopAllEffects();
  playEffect("sound/bermain_pecah_gelembung_bacaan.mp3", kCentre);
  soundAfter(2.8, [this] { playEffect(kInstruction, kRight); });
  soundAfter(5.0, [this] { sayQuestion(kRight); });
  scheduleUpdate();
  countPlay();
}

LabelPtr Play4::addCounterBox(float x, const char* icon, const std::string& text) {
  auto box = Sprite::create(assets(), "bermain/box_top.png");
  box->setPosition(x, visibleSize.height - box->contentSize().height / 2 - 10);
  auto picture = Sprite::create(assets(), icon);
  picture->setPosition(55, 55);
  box->addChild(picture);
  auto label = Label::createWithTTF(text, kCounterFont, 60);
  label->setPosition(200, 48);
  box->addChild(label);
  addChild(box);
  return label;
}

// The back button (side -1) and the sound button (side 1) fly in from above their corners.
ButtonPtr Play4::addCornerButton(const char* picture, float side, void (Play4::*handler)()) {
  const float W = visibleSize.width, H = visibleSize.height;
  auto button = Button::create(assets(), picture, picture, picture);
  const Size b = button->contentSize();
  const float from = side < 0 ? -b.width : W + b.width;
  const float to = side < 0 ? b.width / 2 + 10 : W - b.width / 2 - 10;
  button->setPosition(from, H + b.height);
  button->runAction(easeBackOut(moveTo(1.0, {to, H - 10 - b.height / 2})));
  button->setClickListener([this, handler](Node&) { (this->*handler)(); });
  addChild(button);
  return button;
}

void Play4::addBubbles() {
  for (std::size_t i = 0; i < kCells; ++i) {
    auto& bubble = bubbles[i];
    bubble = Button::create(assets(), kBubble, kBubble, kBubble);
    const float c = static_cast<float>(i % kColumns), r = static_cast<float>(i / kColumns);
    bubble->setPosition(margin.x + 220 + 210 * c, visibleSize.height - margin.y - 220 - 170 * r);
    const float middle = bubble->contentSize().height / 2;
    // The first piece stands at the right, as Arabic is read.
    const float pieceX[] = {148, 89, 31};
    for (std::size_t p = 0; p < bubbleLabels[i].size(); ++p) {
      auto& label = bubbleLabels[i][p];
      label = syllablePiece("", 50, pieceX[0] - pieceX[1]);
      label->setPosition(pieceX[p], middle);
      bubble->addChild(label);
    }
    bubble->setClickListener([this](Node& sender) { buttonCallBack(sender); });
    addChild(bubble);
  }
  deal();
  for (auto& bubble : bubbles) bubble->setScale(0);
  popIn();
}

SpritePtr Play4::addFeedbackPicture(const char* picture) {
  auto sprite = Sprite::create(assets(), picture);
  sprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  sprite->setScale(0);
  addChild(sprite);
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
  // A popped bubble stays in its cell, invisible, until the next deal; once the time is up the
  // shrinking bubbles change the points no more, and a game being left takes no more taps.
  if (!inputOpen || sender.opacity() == 0 || hasEnded() || isLeaving()) return;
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
    showFeedback(*rightPicture, &Play4::benarCallBack);
    for (auto& bubble : bubbles) bubble->setEnabled(false);
  } else {
    recordAnswer(static_cast<std::size_t>(sender.tag()));
    playEffect("sound/salah.mp3", kRight);
    showFeedback(*wrongPicture, &Play4::salahCallBack);
  }
  inputOpen = false;
  after(kShutAfterAnswer, [this] { inputOpen = true; });
}

void Play4::showFeedback(Sprite& picture, void (Play4::*next)()) {
  picture.runAction(sequence({delay(kFeedbackWait), easeBackOut(scaleTo(kFeedbackGrow, 1.0f)),
                              call([this, next] { (this->*next)(); })}));
}

void Play4::benarCallBack() {
  // A game being left deals no more and speaks no more.
  if (isLeaving()) return;
  foundCount = 0;
  loadData();
  score += 10;
  pointsLabel->setString(_Helper::ToString(score));
  redeal();
  rightPicture->runAction(easeBackIn(scaleTo(1.0, 0.0f)));
  goOn(2.2);
}

void Play4::salahCallBack() {
  if (isLeaving()) return;
  foundCount = 0;
  loadData();
  if (score >= 2) score -= 2;
  pointsLabel->setString(_Helper::ToString(score));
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
  soundAfter(voiceAfter, [this] { sayQuestion(kRight); });
  popIn();
}

void Play4::soundCallback() {
  // The question read again would cut short the click of a game being left.
  if (!inputOpen || hasEnded() || isLeaving()) return;
  inputOpen = false;
  soundButton->setEnabled(false);
  soundButton->runAction(pulse());
  audio().stopAllEffects();
  sayQuestion(kRight);
  after(1.0, [this] {
    inputOpen = true;
    // The button stays off on the result panel.
    if (!hasEnded()) soundButton->setEnabled(true);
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
  if (hasEnded() || isLeaving()) return;
  endGame();
  backButton->setEnabled(false);
  soundButton->setEnabled(false);
  for (auto& bubble : bubbles) {
    bubble->stopAllActions();
    bubble->runAction(easeBackIn(scaleTo(0.5 + 0.5 * randomFraction(), 0.0f)));
  }
}
