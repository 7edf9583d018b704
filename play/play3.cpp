#include "play/play3.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "learning/catalogue.h"
#include "play/answer_marks.h"
#include "play/counter_box.h"
#include "play/syllable_piece.h"
#include "shell/helper.h"

using namespace engine;

namespace {

constexpr const char* kBubble = "bermain/gelembung-bacaan.png";
constexpr const char* kInstruction = "sound/question_pecahkan_gelembung.mp3";
constexpr const char* kBubbleTimer = "AddBubble";
constexpr double kBubbleStep = 0.7;
constexpr double kInstructionToVoice = 2.3;
// Right and wrong voices come from the right; everything else from the centre.
constexpr float kCentre = 0.0f, kRight = 1.0f;
// Bubbles rise within 200 units of either side edge.
constexpr float kSideRoom = 200;
// The first piece stands at the right, as Arabic is read.
constexpr float kPieceX[] = {220, 137, 54};
// After a wrong pop the right bubbles glow while the try-again voice and the right reading
// are heard.
constexpr double kCorrectionSeconds = GameScreen::kTryAgainLength + GameScreen::kRightReadingRoom;
// A wrong bubble's cross sits low inside its round body, under the syllables.
constexpr Vec2 kWrongMarkAt{137, 44};

// C library draws: `rand() % n` from 0 to n - 1, and a fraction in [0, 1).
int randBelow(int n) {
  return std::rand() % n;
}
double randFraction() {
  return std::rand() / (static_cast<double>(RAND_MAX) + 1.0);
}

std::string bubbleName(int slot) {
  return "angka_" + _Helper::ToString(slot);
}

}  // namespace

Play3::Play3(engine::Director& director, const GameRow& row, GameCatalogue catalogue)
    : GameScreen(director, row, std::move(catalogue)) {}

void Play3::build() {
  reportScreenName();
  const float W = visibleSize.width, H = visibleSize.height;
  loadData();

  auto background = Sprite::create(assets(), "menu/bg.png");
  background->setPosition(W / 2, H / 2);
  addChild(background, 0);
  // Added before any bubble, so that a glow shines behind the bubbles and never over syllables.
  for (auto& glow : rightGlows) {
    glow = answer_marks::makeGlow(assets(), answer_marks::kRoundGlow);
    addChild(glow, 0);
    addFeedbackPicture(*glow);
  }
  correctLabel = addCounterBox(*this, assets(), W / 2 - 240, H, "bermain/j_true.png", "0", 1);
  wrongLabel = addCounterBox(*this, assets(), W / 2 + 240, H, "bermain/j_false.png", "0", 1);
  backButton = addTopButton("stage/b_back.png", -1, &Play3::backCallBack);
  soundButton = addTopButton("bermain/b_sound.png", 1, &Play3::soundCallBack);
  setBackControl(*backButton);
  setSoundButton(*soundButton);
  // Above the counter boxes and the buttons, and so above every bubble.
  addResultPanel(2);

  switchToGameMusic();
  audio().stopAllEffects();
  playEffect("sound/judul_bermain_gelembung_bacaan.mp3", kCentre);
  soundAfter(2.5, [this] { playEffect(kInstruction, kCentre); });
  soundAfter(5.0, [this] { startBubbles(); });
  countPlay();
}

// `side` -1 puts the button in the top left corner, 1 in the top right.
// Both take touches only while the game is in play.
ButtonPtr Play3::addTopButton(const char* picture, float side, void (Play3::*handler)()) {
  auto button = Button::create(assets(), picture, picture, picture);
  const Size s = button->contentSize();
  const float x = side < 0 ? s.width / 2 + 10 : visibleSize.width - s.width / 2 - 10;
  button->setPosition(x, visibleSize.height - 10 - s.height / 2);
  button->setClickListener(touchWhileInPlay([this, handler](Node&) { (this->*handler)(); }));
  addChild(button, 1);
  return button;
}

void Play3::startBubbles() {
  voiceQuestion(kCentre);
  schedule([this](double dt) { AddBubble(dt); }, kBubbleStep, kBubbleTimer);
}

// --- Bubbles --------------------------------------------------------------------------------

void Play3::AddBubble(double) {
  // A game being left makes no more bubbles and asks nothing more.
  if (isLeaving()) {
    unschedule(kBubbleTimer);
    return;
  }
  // Every fifth pop passed brings one new question, however the pops came: two in one frame
  // that pass a fifth bring its question too. Should more fifths have passed since the last
  // step, the next steps bring theirs.
  // A correction under way is heard to its end first.
  const int fifthsPassed = std::min((score + wrongCount) / kPopsPerQuestion, kNewQuestions);
  if (newQuestionsAsked < fifthsPassed && !correcting()) {
    ++newQuestionsAsked;
    askNewQuestion();
  }

  const int slot = drawBubbleSlot();
  const auto u = std::uniform_real_distribution<double>(0.0, 1.0)(director().random().engine());
  auto bubble = makeBubble(slot);
  const float drawn = kSideRoom + static_cast<float>(u) * (visibleSize.width - 2 * kSideRoom);
  const float x = freeStart(drawn, bubble->contentSize());
  bubble->setPosition(x, -bubble->contentSize().height / 2);
  addChild(bubble, 0);
  bubbles.push_back(bubble);
  riseBubble(*bubble, x);
}

// A bubble starts where it was drawn unless one still near the bottom edge stands there; then
// at the nearest place beside those, inside the side room (where it was drawn if there is none).
float Play3::freeStart(float drawn, Size size) const {
  std::vector<float> nearStart;
  for (const auto& b : bubbles)
    if (b->position().y < size.height / 2) nearStart.push_back(b->position().x);
  // A place right beside another is free, whatever the rounding of the sum that found it.
  const float apart = size.width - 0.01f;
  const auto isFree = [&](float x) {
    return std::none_of(nearStart.begin(), nearStart.end(),
                        [&](float other) { return std::abs(x - other) < apart; });
  };
  if (isFree(drawn)) return drawn;
  float best = drawn, bestDistance = visibleSize.width;
  for (const float other : nearStart)
    for (const float x : {other - size.width, other + size.width})
      if (x >= kSideRoom && x <= visibleSize.width - kSideRoom && isFree(x) &&
          std::abs(x - drawn) < bestDistance) {
        best = x;
        bestDistance = std::abs(x - drawn);
      }
  return best;
}

ButtonPtr Play3::makeBubble(int slot) {
  auto bubble = Button::create(assets(), kBubble);
  const Size b = bubble->contentSize();
  const auto& pieces = question.pictures.at(static_cast<std::size_t>(slot));
  std::vector<LabelPtr> labels;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    auto piece = syllablePiece(pieces[i], 80, kPieceX[0] - kPieceX[1]);
    piece->setPosition(kPieceX[i], b.height / 2);
    bubble->addChild(piece);
    labels.push_back(piece);
  }
  arrangeSyllables(*syllableRow(*bubble, std::move(labels)), 80, kPieceX[0] - kPieceX[1]);
  bubble->setName(bubbleName(slot));
  bubble->setTag(slot);
  bubble->setClickListener(touchWhileInPlay([this](Node& sender) { BubbleClick(sender); }));
  return bubble;
}

void Play3::askNewQuestion() {
  // With "Latihan pintar" on, an item missed and not found since is asked once more.
  if (smartPractice() && missedSlot >= 0)
    question.questionSlot = missedSlot;
  else
    question.questionSlot = director().random().uniform(0, kSlots - 1);
  missedSlot = -1;
  const auto slot = static_cast<std::size_t>(question.questionSlot);
  question.correctItem = question.answers.at(slot);
  question.voiceParts = catalogue::voiceParts(question.sounds.at(slot));
  newQuestion();
  // Which bubbles are right now, named as the bubbles are.
  log().printf("soal: angka_%i", question.questionSlot);
  playEffect(kInstruction, kCentre);
  soundAfter(kInstructionToVoice, [this] { voiceQuestion(kCentre); });
}

// A right bubble comes with probability 10/101 + (91/101) x (1/6), about one in four.
int Play3::drawBubbleSlot() {
  Random& random = director().random();
  const int slot = question.questionSlot;
  bool right = random.uniform(0, 100) <= 9;
  if (!right) right = random.uniform(0, kSlots - 1) == slot;
  if (right) return slot;
  int other = random.uniform(0, kSlots - 1);
  while (other == slot) other = random.uniform(0, kSlots - 1);
  return other;
}

void Play3::riseBubble(Button& bubble, float x) {
  const float top = visibleSize.height + bubble.contentSize().height / 2;
  const double seconds = 3.0 + 2.0 * randFraction();
  // The bubble's own action; it never outlives the bubble, so a plain pointer is enough.
  Node* rising = &bubble;
  bubble.runAction(
      sequence({moveTo(seconds, {x, top}), call([this, rising] { BubblePass(*rising); })}));
}

void Play3::dropBubble(Node& bubble) {
  const auto keep = bubble.shared_from_this();  // alive until this step returns
  std::erase_if(bubbles, [&](const ButtonPtr& b) { return b.get() == &bubble; });
  bubble.removeFromParent();
}

void Play3::BubblePass(Node& bubble) {
  dropBubble(bubble);
}

void Play3::BubbleClick(Node& sender) {
  const bool right = sender.name() == bubbleName(question.questionSlot);
  recordAnswer(static_cast<std::size_t>(sender.tag()));
  // The correction of an earlier wrong pop ends with this one.
  cancelRightReading();
  if (right) {
    dropBubble(sender);
    if (question.questionSlot == missedSlot) missedSlot = -1;
    ++score;
    correctLabel->setString(_Helper::ToString(score));
    const int praise = randBelow(4) + 1;
    GameScreen::praise(praise, kCentre, kRight);
  } else {
    missedSlot = question.questionSlot;
    sayTryAgain(kRight, kCentre);
    ++wrongCount;
    wrongLabel->setString(_Helper::ToString(wrongCount));
    showCorrection(sender);
  }
  if (score + wrongCount == kPopsPerGame) endPlay();
}

// The wrong bubble rises on, marked and taking no more touches, and every bubble of the item
// asked glows.
void Play3::showCorrection(Node& touched) {
  answer_marks::markWrong(assets(), touched, kWrongMarkAt);
  if (auto* bubble = dynamic_cast<Button*>(&touched)) bubble->setEnabled(false);
  auto glow = rightGlows.begin();
  for (const auto& bubble : bubbles)
    if (bubble->name() == bubbleName(question.questionSlot) && glow != rightGlows.end())
      answer_marks::glowAround(**glow++, *bubble, {}, kCorrectionSeconds);
  for (; glow != rightGlows.end(); ++glow) answer_marks::hideGlow(**glow);
}

void Play3::endPlay() {
  endGame();
  unschedule(kBubbleTimer);
  // The bubbles still rising go uncounted.
  for (const auto& bubble : bubbles) bubble->removeFromParent();
  bubbles.clear();
}

// --- The sound button -----------------------------------------------------------------------

void Play3::soundCallBack() {
  if (!soundReady) return;
  soundReady = false;
  soundButton->setEnabled(false);
  soundButton->runAction(pulse());
  audio().stopAllEffects();
  voiceQuestion(kCentre);
  playAfter(1.0, [this] {
    soundReady = true;
    soundButton->setEnabled(true);
  });
}
