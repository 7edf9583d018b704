/*
 * Plays a timed game in which the child hears a reading and touches the panel that shows it. build
 * draws the first question, sets out the panels and starts the countdown. From then on play goes
 * round from askQuestion to answer to jawabanCallBack, which draws the next question and has it
 * asked. inputReady is the gate of that round: it opens when the question is read and closes on an
 * answer or a repeat of the sound. Meanwhile update counts the time down and calls endGame, which
 * leads to showBintang.
 */
#include "play/play1.h"

#include "play/answer_marks.h"
#include "play/countdown.h"
#include "play/counter_box.h"
#include "play/syllable_piece.h"
#include "shell/helper.h"

using namespace engine;

namespace {

constexpr const char* kPanel = "bermain/panelJawaban.png";
constexpr const char* kPrompt = "sound/suara_yang_manakah_bacaan.mp3";
constexpr double kPromptToVoice = 2.5;
// The try-again cloud stands under the touched panel at this scale, clear of every panel.
constexpr float kCloudScale = 0.6f, kCloudBelowPanel = 34;

}  // namespace

Play1::Play1(engine::Director& director, const GameRow& row, GameCatalogue catalogue)
    : GameScreen(director, row, std::move(catalogue)) {}

void Play1::build() {
  reportScreenName();
  const float W = visibleSize.width, H = visibleSize.height;
  auto background = Sprite::create(assets(), "menu/bg.png");
  background->setPosition(W / 2, H / 2);
  addChild(background);
  timerLabel = addCounterBox(*this, assets(), W / 2 - 220, H, "bermain/t_time.png",
                             _Helper::ToString(int(timeLeft)));
  pointsLabel = addCounterBox(*this, assets(), W / 2 + 220, H, "bermain/j_true.png",
                              _Helper::ToString(score));

  // Drawn before the panels are built, because addAnswerPanels fills them from `question`.
  loadData();
  // Behind the panels, so that it shines around the right one and never over its syllables.
  rightGlow = answer_marks::makeGlow(assets(), answer_marks::kCardGlow);
  addChild(rightGlow);
  addFeedbackPicture(*rightGlow);
  addAnswerPanels();
  addButtons();
  addResultPanel();

  feedback = Sprite::create(assets(), "bermain/benar1.png");
  feedback->setPosition(W / 2, H / 2);
  feedback->setScale(0);
  addChild(feedback);
  // This picture is added after the result panel and could stand in front of it; listing it here
  // lets endGame hide it before the panel comes in.
  addFeedbackPicture(*feedback);

  setPanelsEnabled(false);
  after(3.2, [this] { setPanelsEnabled(true); });
  // The countdown starts with the build, so the title voice and the first prompt cost play time.
  scheduleUpdate();
  countPlay();

  audio().stopAllEffects();
  playEffect("sound/judul_bermain_tebak_bacaan.mp3", 0.0f);
  soundAfter(2.5, [this] { playEffect(kPrompt, 0.0f); });
  // The title voice starts at once, the prompt at 2.5 s and the question at 2.5 + 2.5 = 5.0 s.
  playAfter(2.5 + kPromptToVoice, [this] { askQuestion(); });
  switchToGameMusic();
}

void Play1::addAnswerPanels() {
  const float W = visibleSize.width, H = visibleSize.height;
  for (std::size_t j = 0; j < kPanels; ++j) {
    panels[j] = Button::create(assets(), kPanel, kPanel, kPanel);
    const Size p = panels[j]->contentSize();
    // For j of 0, 1 and 2 the factor is -1, 0 and 1, which centres the middle panel and leaves a
    // gap of 25 between neighbours.
    const float offset = (static_cast<float>(j) - 1) * (p.width + 25);
    panels[j]->setPosition(W / 2 + offset, H / 2 + 20);
    for (std::size_t i = 0; i < pieces[j].size(); ++i) {
      // The first piece stands at the right, as Arabic is read.
      pieces[j][i] = syllablePiece("", 130, 114);
      // Pieces go leftwards in steps of their width: x is 312, then 198, then 84.
      pieces[j][i]->setPosition(312 - 114 * static_cast<float>(i), p.height / 2);
      panels[j]->addChild(pieces[j][i]);
    }
    rows[j] = syllableRow(*panels[j], {pieces[j].begin(), pieces[j].end()});
  }
  showQuestion();
  const std::array<void (Play1::*)(), kPanels> handlers{
      &Play1::jawab1Callback, &Play1::jawab2Callback, &Play1::jawab3Callback};
  for (std::size_t j = 0; j < kPanels; ++j) {
    panels[j]->setClickListener(
        touchWhileInPlay([this, handler = handlers[j]](Node&) { (this->*handler)(); }));
    addChild(panels[j]);
  }
  growPanels();
}

void Play1::addButtons() {
  const float W = visibleSize.width, H = visibleSize.height;
  soundButton = MenuItem::create(assets(), "bermain/b_sound.png", "bermain/b_sound.png",
                                 touchWhileInPlay([this](Node&) { soundCallBack(); }));
  const Size s = soundButton->contentSize();
  soundButton->setPosition(W - s.width / 2 - 5, H - s.height / 2 - 5);
  backButton = MenuItem::create(assets(), "stage/b_back.png", "stage/b_back.png",
                                [this](Node&) { backCallBack(); });
  const Size b = backButton->contentSize();
  backButton->setPosition(b.width / 2 + 5, H - b.height / 2 - 5);
  setBackControl(*backButton);
  setSoundButton(*soundButton);
  auto menu = Menu::create();
  menu->setPosition(0, 0);
  menu->addChild(soundButton);
  menu->addChild(backButton);
  addChild(menu);
}

// --- Questions and answers ------------------------------------------------------------------

void Play1::showQuestion() {
  for (std::size_t j = 0; j < kPanels; ++j) {
    // The name carries the item the panel shows. answer and showCorrection find the right panel by
    // it, so it must change together with the pieces.
    panels[j]->setName("jawab_" + _Helper::ToString(question.answers.at(j)));
    for (std::size_t i = 0; i < pieces[j].size(); ++i)
      pieces[j][i]->setString(question.pictures.at(j).at(i));
    arrangeSyllables(*rows[j], 130, 114);
  }
}

void Play1::growPanels() {
  for (std::size_t j = 0; j < kPanels; ++j) {
    // The panels start 0.5 s apart and take 0.5 s each, so the third is full size at 1.5 s, before
    // the 2.5 s prompt is over.
    panels[j]->setScale(0);
    const double wait = 0.5 * static_cast<double>(j);
    if (wait > 0)
      panels[j]->runAction(sequence({delay(wait), scaleTo(0.5, 1.0f)}));
    else
      panels[j]->runAction(scaleTo(0.5, 1.0f));
  }
}

void Play1::setPanelsEnabled(bool enabled) {
  for (auto& panel : panels) panel->setEnabled(enabled);
}

void Play1::askQuestion() {
  inputReady = true;
  voiceQuestion(0.0f);
}

void Play1::answer(std::size_t panel) {
  if (!inputReady) return;
  // Closed at once, so that a second panel touched during the feedback is not judged as well.
  inputReady = false;
  setPanelsEnabled(false);
  const std::string& name = panels[panel]->name();
  log().printf("j: %s s:%i ", name.c_str(), question.correctItem);
  audio().stopAllEffects();
  rightFlag = name == "jawab_" + _Helper::ToString(question.correctItem);
  recordAnswer(panel);
  double wait = 1.5;
  if (rightFlag) {
    const int praise = director().random().uniform(1, 4);
    feedback->setPicture(assets().picture("bermain/benar" + _Helper::ToString(praise) + ".png"));
    feedback->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    feedback->runAction(easeBackOut(scaleTo(1.0, 1.0f)));
    GameScreen::praise(praise, 0.0f, 0.0f);
    // The middle panel keeps its praise on screen a little longer.
    wait = panel == 1 ? 1.5 : 1.3;
  } else {
    showCorrection(panel);
    sayTryAgain(0.0f, 0.0f);
    // The try-again voice and the reading take 1.4 + 1.6 = 3.0 s. Waiting 3.1 s lets the reading
    // finish before jawabanCallBack stops all effects.
    wait = 1.5 + kRightReadingRoom;
  }
  // A wrong answer takes 2 points but never brings the score below zero: 10 becomes 8, while 0 or
  // 1 stays. rightFlag is read only when the points are added, so it must keep its value until
  // then.
  holdPoints([this] {
    if (rightFlag)
      score += 10;
    else if (score >= 2)
      score -= 2;
    pointsLabel->setString(_Helper::ToString(score));
  });
  // Leaving or the end of the game cuts the feedback short: no next question then.
  playAfter(wait, [this] { jawabanCallBack(); });
}

// After a wrong answer the touched panel is marked and the try-again cloud grows under it, and
// the right panel glows: the child compares what they chose with the one that was meant.
void Play1::showCorrection(std::size_t touched) {
  Button& panel = *panels[touched];
  const Size p = panel.contentSize();
  // The cross on the middle of the panel's lower edge, under the syllables.
  answer_marks::markWrong(assets(), panel, {p.width / 2, 0});
  // The picture is changed first because the height measured next must be the cloud's. A panel 200
  // high and a cloud 100 high put the cloud's centre 100 + 34 + 30 = 164 below the panel's.
  feedback->setPicture(assets().picture("bermain/salah.png"));
  const float cloudHeight = feedback->contentSize().height * kCloudScale;
  feedback->setPosition(panel.position().x,
                        panel.position().y - p.height / 2 - kCloudBelowPanel - cloudHeight / 2);
  feedback->runAction(easeBackOut(scaleTo(1.0, kCloudScale)));
  const std::string right = "jawab_" + _Helper::ToString(question.correctItem);
  for (auto& other : panels)
    if (other->name() == right) answer_marks::glowAround(*rightGlow, *other);
}

void Play1::jawabanCallBack() {
  answer_marks::hideGlow(*rightGlow);
  feedback->runAction(easeBackIn(scaleTo(0.8, 0.0f)));
  for (auto& panel : panels) {
    panel->setScale(0);
    answer_marks::clearWrongMark(*panel);
  }
  addHeldPoints();

  loadData();
  log().printf("soal %i: ", question.correctItem);
  showQuestion();
  growPanels();

  audio().stopAllEffects();
  playEffect(kPrompt, 0.0f);
  // The panels have been disabled since the answer; they open again together with the reading, not
  // while the prompt is still speaking.
  playAfter(kPromptToVoice, [this] {
    setPanelsEnabled(true);
    askQuestion();
  });
}

void Play1::soundCallBack() {
  if (!inputReady) return;
  // While this is closed answer refuses touches, so the step that reopens it a second later cannot
  // do so in the middle of an answer's feedback.
  inputReady = false;
  soundButton->setEnabled(false);
  audio().stopAllEffects();
  voiceQuestion(0.0f);
  soundButton->runAction(pulse());
  playAfter(1.0, [this] {
    inputReady = true;
    soundButton->setEnabled(true);
  });
}

// --- The countdown and the end --------------------------------------------------------------

void Play1::update(double dt) {
  // The right answer's reading after a wrong one costs no play time.
  if (countdownHeld()) return;
  if (timeLeft - dt > 0) {
    timeLeft -= dt;
    timerLabel->setString(countdownText(timeLeft));
  }
  if (wholeSecondsLeft(timeLeft) < 1) endGame();
}

void Play1::showBintang() {
  // A game being left shows no stars: stopping the layer's steps would cancel the leaving.
  if (isLeaving()) return;
  audio().stopAllEffects();
  setPanelsEnabled(false);
  panels[0]->stopAllActions();
  stopAllActions();
  for (auto& panel : panels) panel->setVisible(false);
  // Called last: it sets the advert's delayed step on this layer, and stopAllActions after it
  // would cancel that step.
  GameScreen::showBintang();
}
