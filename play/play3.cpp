#include "play/play3.h"

#include <cstdlib>
#include <random>

#include "learning/catalogue.h"
#include "play/syllable_piece.h"
#include "shell/helper.h"

using namespace engine;

namespace {

constexpr const char* kBubble = "bermain/gelembung-bacaan.png";
constexpr const char* kCounterFont = "fonts/Doctor Soos Bold 2.1.ttf";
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
  correctLabel = addCounterBox(W / 2 - 240, "bermain/j_true.png");
  wrongLabel = addCounterBox(W / 2 + 240, "bermain/j_false.png");
  backButton = addTopButton("stage/b_back.png", -1, &Play3::backCallBack);
  soundButton = addTopButton("bermain/b_sound.png", 1, &Play3::soundCallBack);
  setBackControl(*backButton);
  // Above the counter boxes and the buttons, and so above every bubble.
  addResultPanel(2);

  switchToGameMusic();
  audio().stopAllEffects();
  playEffect("sound/judul_bermain_gelembung_bacaan.mp3", kCentre);
  soundAfter(2.5, [this] { playEffect(kInstruction, kCentre); });
  soundAfter(5.0, [this] { startBubbles(); });
  countPlay();
}

LabelPtr Play3::addCounterBox(float x, const char* icon) {
  auto box = Sprite::create(assets(), "bermain/box_top.png");
  const Size b = box->contentSize();
  box->setPosition(x, visibleSize.height - b.height / 2 - 10);
  auto picture = Sprite::create(assets(), icon);
  picture->setPosition(50, b.height / 2);
  box->addChild(picture);
  auto label = Label::createWithTTF("0", kCounterFont, 60);
  label->setPosition(192, 40);
  box->addChild(label);
  addChild(box, 1);
  return label;
}

// `side` -1 puts the button in the top left corner, 1 in the top right.
ButtonPtr Play3::addTopButton(const char* picture, float side, void (Play3::*handler)()) {
  auto button = Button::create(assets(), picture, picture, picture);
  const Size s = button->contentSize();
  const float x = side < 0 ? s.width / 2 + 10 : visibleSize.width - s.width / 2 - 10;
  button->setPosition(x, visibleSize.height - 10 - s.height / 2);
  button->setClickListener([this, handler](Node&) { (this->*handler)(); });
  addChild(button, 1);
  return button;
}

void Play3::startBubbles() {
  sayQuestion(kCentre);
  schedule([this](double dt) { AddBubble(dt); }, kBubbleStep, kBubbleTimer);
}

// --- Bubbles --------------------------------------------------------------------------------

void Play3::AddBubble(double) {
  // A game being left makes no more bubbles and asks nothing more.
  if (isLeaving()) {
    unschedule(kBubbleTimer);
    return;
  }
  const int total = score + wrongCount;
  if (total == 5 || total == 10 || total == 15) {
    if (redrawArmed) askNewQuestion();
    redrawArmed = false;
  } else {
    redrawArmed = true;
  }

  const int slot = drawBubbleSlot();
  const auto u = std::uniform_real_distribution<double>(0.0, 1.0)(director().random().engine());
  const float x = kSideRoom + static_cast<float>(u) * (visibleSize.width - 2 * kSideRoom);
  auto bubble = makeBubble(slot);
  bubble->setPosition(x, -bubble->contentSize().height / 2);
  addChild(bubble, 0);
  bubbles.push_back(bubble);
  riseBubble(*bubble, x);
}

ButtonPtr Play3::makeBubble(int slot) {
  auto bubble = Button::create(assets(), kBubble);
  const Size b = bubble->contentSize();
  const auto& pieces = question.pictures.at(static_cast<std::size_t>(slot));
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    auto piece = syllablePiece(pieces[i], 80, kPieceX[0] - kPieceX[1]);
    piece->setPosition(kPieceX[i], b.height / 2);
    bubble->addChild(piece);
  }
  bubble->setName(bubbleName(slot));
  bubble->setTag(slot);
  bubble->setClickListener([this](Node& sender) { BubbleClick(sender); });
  return bubble;
}

void Play3::askNewQuestion() {
  question.questionSlot = director().random().uniform(0, kSlots - 1);
  const auto slot = static_cast<std::size_t>(question.questionSlot);
  question.correctItem = question.answers.at(slot);
  question.voiceParts = catalogue::voiceParts(question.sounds.at(slot));
  newQuestion();
  // Which bubbles are right now, named as the bubbles are.
  log().printf("soal: angka_%i", question.questionSlot);
  playEffect(kInstruction, kCentre);
  // Nothing more is asked once the game has ended.
  soundAfter(kInstructionToVoice, [this] {
    if (!hasEnded()) sayQuestion(kCentre);
  });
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
  // A game being left counts no more pops.
  if (isLeaving()) return;
  const bool right = sender.name() == bubbleName(question.questionSlot);
  recordAnswer(static_cast<std::size_t>(sender.tag()));
  dropBubble(sender);
  if (right) {
    ++score;
    correctLabel->setString(_Helper::ToString(score));
    const int praise = randBelow(4) + 1;
    playEffect("sound/star.mp3", kCentre);
    playEffect("sound/benar" + _Helper::ToString(praise) + ".mp3", kRight);
  } else {
    playEffect("sound/salah.mp3", kRight);
    ++wrongCount;
    wrongLabel->setString(_Helper::ToString(wrongCount));
  }
  if (score + wrongCount == kPopsPerGame) endPlay();
}

void Play3::endPlay() {
  endGame();
  backButton->setEnabled(false);
  soundButton->setEnabled(false);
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
  sayQuestion(kCentre);
  after(1.0, [this] {
    soundReady = true;
    // The game may have ended meanwhile; its sound button then stays off.
    if (!hasEnded()) soundButton->setEnabled(true);
  });
}
