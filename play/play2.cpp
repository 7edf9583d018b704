#include "play/play2.h"

#include <cstdlib>

#include "play/syllable_piece.h"
#include "shell/helper.h"

using namespace engine;

namespace {

constexpr const char* kCounterFont = "fonts/Doctor Soos Bold 2.1.ttf";
constexpr const char* kBalloon = "bermain/balon.png";
constexpr const char* kRightIcon = "bermain/j_true.png";
constexpr const char* kWrongIcon = "bermain/j_false.png";
constexpr const char* kPrompt = "sound/suara_yang_manakah_bacaan.mp3";
constexpr const char* kWrongSound = "sound/salah.mp3";
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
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
  addCounterBox(W / 2 - 240, kRightIcon, rightLabel, score);
  addCounterBox(W / 2 + 240, kWrongIcon, wrongLabel, wrongCount);
  addButtons();
  addBalloons();

  rightPicture = Sprite::create(assets(), kRightIcon);
  wrongPicture = Sprite::create(assets(), kWrongIcon);
  for (auto* picture : {rightPicture.get(), wrongPicture.get()}) {
    picture->setPosition(W / 2, H / 2);
    picture->setScale(0);
  }
  addChild(rightPicture);
  addChild(wrongPicture);
  addResultPanel();

  log().printf("akhir");
  audio().stopAllEffects();
  playEffect("sound/judul_bermain_balon_udara.mp3", 0.0f);
  soundAfter(2.5, [this] { playEffect(kPrompt, 0.0f); });
  soundAfter(5.0, [this] { playCurrentQuestion(); });
  countPlay();
  switchToGameMusic();
}

void Play2::addCounterBox(float x, const char* icon, LabelPtr& label, int count) {
  auto box = Sprite::create(assets(), "bermain/box_top.png");
  const Size b = box->contentSize();
  box->setPosition(x, visibleSize.height - b.height / 2 - 10);
  auto picture = Sprite::create(assets(), icon);
  picture->setPosition(50, b.height / 2);
  box->addChild(picture);
  label = Label::createWithTTF(_Helper::ToString(count), kCounterFont, 60);
  label->setTextColor(kWhite);
  label->setPosition(192, 40);
  box->addChild(label);
  addChild(box);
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
  soundButton->setClickListener([this](Node&) { soundCallBack(); });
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
    balloons[j]->setClickListener([this, handler = handlers[j]](Node&) { (this->*handler)(); });
    balloons[j]->setScale(0);
    balloons[j]->runAction(sequence({delay(0.5), scaleTo(2.0, 1.0f)}));
    addChild(balloons[j]);
  }
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < kBalloons; ++j) {
      // The first piece stands at the right, as Arabic is read; all on the balloon's body.
      pieces[j][i] = syllablePiece("", 110, 87);
      pieces[j][i]->setPosition(265 - 87 * static_cast<float>(i),
                                balloons[j]->contentSize().height / 2 + 30);
      balloons[j]->addChild(pieces[j][i]);
    }
  showQuestion();
  log().printf("jawab");
}

// The new texts, all black, and the balloons named after the items they carry.
void Play2::showQuestion() {
  for (std::size_t j = 0; j < kBalloons; ++j) {
    balloons[j]->setName("jawab_" + _Helper::ToString(question.answers.at(j)));
    for (std::size_t i = 0; i < pieces[j].size(); ++i) {
      pieces[j][i]->setString(question.pictures.at(j).at(i));
      pieces[j][i]->setTextColor(kBlack);
    }
  }
}

void Play2::setBalloonsEnabled(bool enabled) {
  for (auto& balloon : balloons) balloon->setEnabled(enabled);
}

// --- A question -----------------------------------------------------------------------------

void Play2::playCurrentQuestion() {
  if (questionsLeft < 1 || isLeaving()) return;
  sayQuestion(0.0f);
  for (std::size_t j = 0; j < kBalloons; ++j) {
    const Vec2 from = balloons[j]->position();
    auto rise = moveTo(kRise, {from.x, visibleSize.height + balloons[j]->contentSize().height});
    // All three arrive together; the first one's arrival stands for all of them.
    if (j == 0)
      balloons[j]->runAction(sequence({rise, call([this] { terlaluatas(); })}));
    else
      balloons[j]->runAction(rise);
  }
}

void Play2::pop(std::size_t balloon) {
  if (isLeaving()) return;
  playEffect("sound/balon_pecah.mp3", 0.0f);
  for (auto& b : balloons) b->stopAllActions();
  setBalloonsEnabled(false);
  if (feedbackRunning()) return;
  recordAnswer(balloon);

  if (balloons[balloon]->name() == "jawab_" + _Helper::ToString(question.correctItem)) {
    const std::string praise = _Helper::ToString(std::rand() % 4 + 1);
    balloons[balloon]->setOpacity(0);
    playEffect("sound/star.mp3", 0.0f);
    playEffect("sound/benar" + praise + ".mp3", 0.0f);
    rightPicture->setPicture(assets().picture("bermain/benar" + praise + ".png"));
    showFeedback(*rightPicture, [this] { benarCallBack(); });
  } else {
    playEffect(kWrongSound, 0.0f);
    showFeedback(*wrongPicture, [this] { salahCallBack(); });
  }
  for (auto& piece : pieces[balloon]) piece->setTextColor(kRed);
}

bool Play2::feedbackRunning() const {
  return rightPicture->numberOfRunningActions() > 0 || wrongPicture->numberOfRunningActions() > 0;
}

void Play2::showFeedback(Sprite& picture, std::function<void()> then) {
  picture.runAction(sequence({delay(0.5), easeBackOut(scaleTo(1.0, 1.0f)), call(std::move(then))}));
}

void Play2::terlaluatas() {
  if (isLeaving()) return;
  playEffect(kWrongSound, 0.0f);
  showFeedback(*wrongPicture, [this] { salahCallBack(); });
}

void Play2::nextQuestion(bool right) {
  if (isLeaving()) return;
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
  backButton->setEnabled(false);
  soundButton->setEnabled(false);
}

void Play2::sendBalloonsUp() {
  --questionsLeft;
  balloons[0]->runAction(sequence({scaleTo(1.0, 1.0f), call([this] { playCurrentQuestion(); })}));
  for (std::size_t j = 1; j < kBalloons; ++j) balloons[j]->runAction(scaleTo(1.0, 1.0f));
}

void Play2::soundCallBack() {
  if (!soundReady || isLeaving()) return;
  soundReady = false;
  soundButton->setEnabled(false);
  soundButton->runAction(pulse());
  audio().stopAllEffects();
  sayQuestion(0.0f);
  after(1.0, [this] {
    soundReady = true;
    soundButton->setEnabled(true);
  });
}
