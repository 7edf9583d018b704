#include "play/play2.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "play/answer_marks.h"
#include "play/counter_box.h"
#include "play/syllable_piece.h"
#include "shell/helper.h"

using namespace engine;

namespace {

constexpr const char* kBalloon = "bermain/balon.png";
constexpr const char* kRightIcon = "bermain/j_true.png";
constexpr const char* kWrongIcon = "bermain/j_false.png";
constexpr const char* kPrompt = "sound/suara_yang_manakah_bacaan.mp3";
constexpr const char* kWrongSound = "sound/salah.mp3";
// The balloon picture is white and grey; each balloon takes a colour of its own, light enough
// for black syllables and for the red of a wrong one, and none of them the right answer's green.
constexpr Color3B kBalloonColours[] = {{255, 225, 92}, {158, 216, 255}, {216, 194, 255}};
constexpr Color3B kPlain{255, 255, 255};
// The round body of the balloon picture, string and knot left out.
constexpr Rect kBalloonBody{{6, 79}, {344, 392}};
// A wrong balloon's cross sits low on its body, under the syllables.
constexpr Vec2 kWrongMarkAt{178, 130};
constexpr float kWrongMarkRadius = 30;
// The syllables stand 30 above the balloon's middle, each 110 large.
constexpr float kPiecesAboveMiddle = 30, kPieceSize = 110;
// A frozen balloon whose syllables reach past an edge moves this far inside it, quickly.
constexpr float kEdgeRoom = 10;
constexpr double kLiftTime = 0.3;
constexpr double kPromptToGrowth = 2.5;
constexpr double kRise = 5.0;

}  // namespace

Play2::Play2(engine::Director& director, const GameRow& row, GameCatalogue catalogue)
    : GameScreen(director, row, std::move(catalogue)) {}

void Play2::build() {
  reportScreenName();
  log().printf("awal");
  loadData();
  const float W = visibleSize.width, H = visibleSize.height;
  auto background = Sprite::create(assets(), "menu/bg.png");
  background->setPosition(W / 2, H / 2);
  addChild(background);
  rightLabel = addCounterBox(*this, assets(), W / 2 - 240, H, kRightIcon, _Helper::ToString(score));
  wrongLabel =
      addCounterBox(*this, assets(), W / 2 + 240, H, kWrongIcon, _Helper::ToString(wrongCount));
  addButtons();
  // Behind the balloons, so that it shines around the right one and never over its syllables.
  rightGlow = answer_marks::makeGlow(assets(), answer_marks::kRoundGlow);
  addChild(rightGlow);
  addFeedbackPicture(*rightGlow);
  addBalloons();

  rightPicture = Sprite::create(assets(), kRightIcon);
  wrongPicture = Sprite::create(assets(), kWrongIcon);
  for (auto* picture : {rightPicture.get(), wrongPicture.get()}) {
    picture->setPosition(W / 2, H / 2);
    picture->setScale(0);
  }
  addChild(rightPicture);
  addChild(wrongPicture);
  addFeedbackPicture(*rightPicture);
  addFeedbackPicture(*wrongPicture);
  addResultPanel();

  log().printf("akhir");
  audio().stopAllEffects();
  playEffect("sound/judul_bermain_balon_udara.mp3", 0.0f);
  soundAfter(2.5, [this] { playEffect(kPrompt, 0.0f); });
  soundAfter(5.0, [this] { playCurrentQuestion(); });
  countPlay();
  switchToGameMusic();
}

void Play2::addButtons() {
  const float W = visibleSize.width, H = visibleSize.height;
  backButton = Button::create(assets(), "stage/b_back.png", "stage/b_back.png", "stage/b_back.png");
  const Size b = backButton->contentSize();
  backButton->setPosition(b.width / 2 + 10, H - 10 - b.height / 2);
  backButton->setClickListener([this](Node&) { backCallBack(); });
  setBackControl(*backButton);
  addChild(backButton);

  const char* sound = "bermain/b_sound.png";
  soundButton = Button::create(assets(), sound, sound, sound);
  const Size s = soundButton->contentSize();
  soundButton->setPosition(W - s.width / 2 - 10, H - 10 - s.height / 2);
  soundButton->setClickListener(touchWhileInPlay([this](Node&) { soundCallBack(); }));
  setSoundButton(*soundButton);
  addChild(soundButton);
}

void Play2::addBalloons() {
  const std::array<void (Play2::*)(), kBalloons> handlers{
      &Play2::jawab1Callback, &Play2::jawab2Callback, &Play2::jawab3Callback};
  for (std::size_t j = 0; j < kBalloons; ++j) {
    balloons[j] = Button::create(assets(), kBalloon, kBalloon, kBalloon);
    const Size size = balloons[j]->contentSize();
    // Side by side, 80 apart, wholly below the screen until they rise.
    const float offset = (static_cast<float>(j) - 1) * (size.width + 80);
    balloons[j]->setPosition(visibleSize.width / 2 + offset, -size.height);
    balloons[j]->setClickListener(
        touchWhileInPlay([this, handler = handlers[j]](Node&) { (this->*handler)(); }));
    balloons[j]->setColor(kBalloonColours[j]);
    balloons[j]->setScale(0);
    balloons[j]->runAction(sequence({delay(0.5), scaleTo(2.0, 1.0f)}));
    addChild(balloons[j]);
  }
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < kBalloons; ++j) {
      // The first piece stands at the right, as Arabic is read; all on the balloon's body.
      pieces[j][i] = syllablePiece("", kPieceSize, 87);
      pieces[j][i]->setPosition(265 - 87 * static_cast<float>(i),
                                balloons[j]->contentSize().height / 2 + kPiecesAboveMiddle);
      balloons[j]->addChild(pieces[j][i]);
    }
  for (std::size_t j = 0; j < kBalloons; ++j)
    rows[j] = syllableRow(*balloons[j], {pieces[j].begin(), pieces[j].end()});
  showQuestion();
  log().printf("jawab");
}

// The new texts, unmarked, and the balloons named after the items they carry.
void Play2::showQuestion() {
  for (std::size_t j = 0; j < kBalloons; ++j) {
    balloons[j]->setName("jawab_" + _Helper::ToString(question.answers.at(j)));
    for (std::size_t i = 0; i < pieces[j].size(); ++i)
      pieces[j][i]->setString(question.pictures.at(j).at(i));
    arrangeSyllables(*rows[j], kPieceSize, 87);
    answer_marks::clearWrongMark(*balloons[j]);
    balloons[j]->setColor(kBalloonColours[j]);
  }
}

void Play2::setBalloonsEnabled(bool enabled) {
  for (auto& balloon : balloons) balloon->setEnabled(enabled);
}

// --- A question -----------------------------------------------------------------------------

void Play2::playCurrentQuestion() {
  if (questionsLeft < 1) return;
  voiceQuestion(0.0f);
  for (std::size_t j = 0; j < kBalloons; ++j) {
    const Vec2 from = balloons[j]->position();
    auto rise = moveTo(kRise, {from.x, visibleSize.height + balloons[j]->contentSize().height});
    // All three arrive together; the first one's arrival stands for all of them.
    if (j == 0)
      balloons[j]->runAction(sequence({rise, call(whileInPlay([this] { terlaluatas(); }))}));
    else
      balloons[j]->runAction(rise);
  }
}

void Play2::pop(std::size_t balloon) {
  playEffect("sound/balon_pecah.mp3", 0.0f);
  for (auto& b : balloons) b->stopAllActions();
  setBalloonsEnabled(false);
  if (feedbackRunning()) return;
  liftIntoView();
  recordAnswer(balloon);

  if (balloons[balloon]->name() == "jawab_" + _Helper::ToString(question.correctItem)) {
    const int praise = std::rand() % 4 + 1;
    balloons[balloon]->setOpacity(0);
    GameScreen::praise(praise, 0.0f, 0.0f);
    rightPicture->setPicture(
        assets().picture("bermain/benar" + _Helper::ToString(praise) + ".png"));
    showFeedback(*rightPicture, [this] { benarCallBack(); });
  } else {
    sayTryAgain(0.0f, 0.0f);
    showCorrection(balloon);
  }
}

// Frozen low, a balloon would keep the dots under its letters (and a wrong one its cross) below
// the screen's edge for the whole feedback; frozen high, its vowel marks above it. The three
// rise side by side, so they move together.
void Play2::liftIntoView() {
  const float cellHalf = syllableCellHeight(kPieceSize) / 2;
  const float half = balloons[0]->contentSize().height / 2;
  // Low: the syllables and the cross a wrong one gets under them; high: the syllables.
  const float crossBottom = half - kWrongMarkAt.y + kWrongMarkRadius;
  const float lowest = kEdgeRoom + std::max(cellHalf - kPiecesAboveMiddle, crossBottom);
  const float highest = visibleSize.height - kEdgeRoom - cellHalf - kPiecesAboveMiddle;
  for (auto& balloon : balloons) {
    const Vec2 at = balloon->position();
    const float y = std::clamp(at.y, lowest, highest);
    if (y != at.y) balloon->runAction(moveTo(kLiftTime, {at.x, y}));
  }
}

bool Play2::feedbackRunning() const {
  return rightPicture->numberOfRunningActions() > 0 || wrongPicture->numberOfRunningActions() > 0;
}

void Play2::showFeedback(Sprite& picture, std::function<void()> then, float scale, double hold) {
  std::vector<ActionPtr> steps{delay(0.5), easeBackOut(scaleTo(1.0, scale))};
  if (hold > 0) steps.push_back(delay(hold));
  steps.push_back(call(whileInPlay(std::move(then))));
  picture.runAction(sequence(std::move(steps)));
}

// After a wrong pop the touched balloon stays, marked, and the right balloon glows where it
// stopped: the child compares the one chosen with the one meant while the right one is read.
// The feedback runs on the hidden cross picture, which stays hidden.
void Play2::showCorrection(std::size_t touched) {
  // Its own colour would tint the red of the mark: the marked balloon is plain.
  balloons[touched]->setColor(kPlain);
  answer_marks::markWrong(assets(), *balloons[touched], kWrongMarkAt);
  showFeedback(
      *wrongPicture, [this] { salahCallBack(); }, 0.0f, kRightReadingRoom);
  const std::string right = "jawab_" + _Helper::ToString(question.correctItem);
  for (auto& b : balloons)
    if (b->name() == right) answer_marks::glowAround(*rightGlow, *b, kBalloonBody);
}

// Balloons gone out of sight: the cross at the centre.
void Play2::terlaluatas() {
  recordMissed();
  playEffect(kWrongSound, 0.0f);
  wrongPicture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  showFeedback(*wrongPicture, [this] { salahCallBack(); });
}

void Play2::nextQuestion(bool right) {
  answer_marks::hideGlow(*rightGlow);
  loadData();
  if (right) {
    ++score;
    rightLabel->setString(_Helper::ToString(score));
  } else {
    ++wrongCount;
    wrongLabel->setString(_Helper::ToString(wrongCount));
  }
  showQuestion();
  for (auto& balloon : balloons) {
    balloon->setPositionY(-balloon->contentSize().height);
    balloon->setOpacity(255);
    balloon->setScale(0);
  }
  setBalloonsEnabled(true);
  (right ? rightPicture : wrongPicture)->runAction(scaleTo(0.5, 0.0f));

  if (questionsLeft >= 2) {
    audio().stopAllEffects();
    playEffect(kPrompt, 0.0f);
    soundAfter(kPromptToGrowth, [this] { sendBalloonsUp(); });
    return;
  }
  // A right last answer brings the panel in overshooting, a wrong one pulling back first.
  endGame(!right);
  setBalloonsEnabled(false);
}

void Play2::sendBalloonsUp() {
  --questionsLeft;
  balloons[0]->runAction(
      sequence({scaleTo(1.0, 1.0f), call(whileInPlay([this] { playCurrentQuestion(); }))}));
  for (std::size_t j = 1; j < kBalloons; ++j) balloons[j]->runAction(scaleTo(1.0, 1.0f));
}

void Play2::soundCallBack() {
  if (!soundReady) return;
  soundReady = false;
  soundButton->setEnabled(false);
  soundButton->runAction(pulse());
  audio().stopAllEffects();
  voiceQuestion(0.0f);
  playAfter(1.0, [this] {
    soundReady = true;
    soundButton->setEnabled(true);
  });
}
