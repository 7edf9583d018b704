/*
 * Runs a game around its playfield, from the first draw through the answers to the result panel
 * and the ways out. A subclass draws with loadData, reads the question with voiceQuestion and
 * hands a judged touch to recordAnswer, which files it and queues a wrong one for a later draw.
 * The visibility of dimLayer_ is what marks a game as ended, so addResultPanel must have run
 * before inPlay is asked. endGame settles the score once, brings the panel in and then calls
 * showBintang. The three exits each pass beginLeaving first and end in replaceScene.
 */
#include "play/game_screen.h"

#include <algorithm>

#include "shell/admob_helper.h"
#include "shell/helper.h"
#include "shell/navigation.h"
#include "shell/stored_keys.h"

using namespace engine;

namespace {

constexpr Color4B kDim{0, 0, 0, 100};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr const char* kGreyStar = "win/star1.png";
constexpr const char* kGoldStar = "win/star2.png";
constexpr const char* kGameMusic = "sound/gameplay.mp3";
// The star chime is up to 6 dB louder than a praise word where speech is heard (300-3400 Hz);
// 9 dB down it rings under the word instead of over it.
constexpr float kChimeUnderPraise = 0.35f;
constexpr const char* kTheme = "sound/theme.mp3";
// The game music plays under the voices.
constexpr float kGameMusicVolume = 0.3f;
// Long enough for the 0.2 s pulse to be seen whole before the screen changes.
constexpr double kPulseWait = 0.35;
// Counted from the start of showBintang: the third star lands at 3.0 s, so the advert follows a
// second later.
constexpr double kAdvertAfter = 4.0;

// How many stars a score earns: each one only after the one before it.
int starsFor(const ScoreRule& rule, int score) {
  // With a factor of 1 and thresholds 10, 80 and 150, a score of 90 passes 10 and 80 and stops at
  // 150: two stars.
  int stars = 0;
  while (stars < 3 && score * rule.starFactor >= rule.thresholds[stars]) ++stars;
  return stars;
}

}  // namespace

GameScreen::GameScreen(Director& director, const GameRow& row, GameCatalogue catalogue)
    : Screen(director), row_(row), catalogue_(std::move(catalogue)) {
  handleBack(row_.backPolicy(), [this] { backCallBack(); });
  practiceClock_.start(*this, director);
  smartPractice_ = store().getBool(keys::kSmartPractice);
}

void GameScreen::loadData() {
  // The counts fall on each draw, before the search: an item missed on question 1 is queued with
  // 2, falls to 1 for question 2 and to 0 for question 3, which asks it again.
  for (auto& missed : missed_) --missed.questionsLeft;
  // Misses are appended at the back, so the oldest due item wins. Another that is due waits for
  // the next draw with a count below zero, hence the test for 0 or less.
  const auto due = std::find_if(missed_.begin(), missed_.end(),
                                [](const Missed& m) { return m.questionsLeft <= 0; });
  if (due == missed_.end()) {
    ::loadData(catalogue_, row_, director(), question);
  } else {
    // Copied before the erase, which destroys the element `due` points at. Once out of the queue,
    // the item returns only if it is missed again.
    const ItemAgain again = due->item;
    missed_.erase(due);
    ::loadData(catalogue_, row_, director(), question, &again);
  }
  newQuestion();
}

void GameScreen::onExit() {
  practiceClock_.file(director());
  Screen::onExit();
}

// --- What the child answered -----------------------------------------------------------------

void GameScreen::recordAnswer(std::size_t chosenSlot) {
  // The slot is judged against the current question, so a game must call this before loadData
  // replaces it.
  const auto asked = static_cast<std::size_t>(question.questionSlot);
  keepAnswer(remember::itemNameOfSound(question.sounds.at(chosenSlot)), chosenSlot == asked);
}

void GameScreen::recordMissed() {
  keepAnswer("", false);
}

void GameScreen::keepAnswer(const std::string& chosen, bool right) {
  const auto asked = static_cast<std::size_t>(question.questionSlot);
  // An answer given before any reading has no start time and is filed as 0 seconds. A first
  // reading at 12.0 s and an answer at 14.5 s give 2.5.
  remember::answer(director(), {remember::now(), row_.number,
                                remember::itemNameOfSound(question.sounds.at(asked)), chosen, right,
                                askedAt_ == kNotAskedYet ? 0 : practiceClock_.seconds() - askedAt_,
                                director().child(), question.volume});
  if (!right) rememberMissed();
}

void GameScreen::rememberMissed() {
  if (!smartPractice_) return;
  missed_.push_back(
      {{question.page, question.variant, question.correctItem}, kMissedComesBackAfter});
}

void GameScreen::reportScreenName() {
  AdmobHelper::setScreenName(director(), row_.analyticsTitle);
}

void GameScreen::addResultPanel(int zOrder) {
  // The panel is a child of this layer: hiding the layer hides the panel too, and showing it in
  // endGame is what turns hasEnded true.
  dimLayer_ = LayerColor::create(kDim, visibleSize);
  dimLayer_->setVisible(false);
  addChild(dimLayer_, zOrder);

  panel_ = Sprite::create(assets(), "win/box.png");
  // The centre stands half a screen above the top edge; endGame brings it down to the middle of
  // the screen.
  panel_->setPosition(visibleSize.width * 0.5f, visibleSize.height * 1.5f);
  dimLayer_->addChild(panel_);
  const Size b = panel_->contentSize();

  auto title = Sprite::create(assets(), "win/title.png");
  title->setPosition(b.width * 0.5f, b.height);
  panel_->addChild(title);
  const Vec2 starPlaces[] = {
      {143, b.height - 178}, {b.width * 0.5f, b.height - 153}, {529, b.height - 178}};
  for (std::size_t i = 0; i < greyStars_.size(); ++i) {
    greyStars_[i] = Sprite::create(assets(), kGreyStar);
    greyStars_[i]->setPosition(starPlaces[i]);
    panel_->addChild(greyStars_[i]);
  }

  scoreLabel = Label::createWithTTF("Score: 0", row_.scoreLabel.font, row_.scoreLabel.size);
  scoreLabel->setTextColor(kBlack);
  scoreLabel->setPosition((row_.scoreLabel.xFromMiddle ? b.width * 0.5f : 0) + row_.scoreLabel.x,
                          b.height - row_.scoreLabel.belowTop);
  panel_->addChild(scoreLabel);

  // The two buttons stand one button's width left and right of the middle.
  auto panelButton = [&](const char* picture, float side, void (GameScreen::*handler)()) {
    auto button = Button::create(assets(), picture, picture, picture);
    button->setPosition(b.width * 0.5f + side * button->contentSize().width, b.height - 490);
    button->setClickListener([this, handler](Node&) { (this->*handler)(); });
    panel_->addChild(button);
    return button;
  };
  menuButton_ = panelButton("bermain/b_menu.png", -1, &GameScreen::backClickCallBack);
  replayButton_ = panelButton("bermain/b_replay.png", 1, &GameScreen::reloadCallBack);

  // Each gold star waits, invisible and three times its size, on its grey star.
  for (std::size_t i = 0; i < goldStars_.size(); ++i) {
    goldStars_[i] = Sprite::create(assets(), kGoldStar);
    const Size grey = greyStars_[i]->contentSize();
    goldStars_[i]->setPosition(grey.width / 2, grey.height / 2);
    goldStars_[i]->setScale(3);
    goldStars_[i]->setOpacity(0);
    greyStars_[i]->addChild(goldStars_[i]);
  }
}

void GameScreen::countPlay() {
  store().increment(row_.playCounterKey());
}

void GameScreen::praise(int number, float chimePan, float wordPan) {
  audio().playEffect("sound/star.mp3", false, 1.0f, chimePan, kChimeUnderPraise);
  playEffect("sound/benar" + std::to_string(number) + ".mp3", wordPan);
}

void GameScreen::switchToGameMusic() {
  if (!audio().isBackgroundMusicPlaying() || !store().getBool(keys::kMusicOn)) return;
  audio().stopBackgroundMusic();
  audio().playBackgroundMusic(kGameMusic, true);
  audio().setBackgroundMusicVolume(kGameMusicVolume);
}

// --- The end --------------------------------------------------------------------------------

void GameScreen::endGame(bool pullBack) {
  // A timed game may call this on every frame once its time is up; after the first call hasEnded
  // is true and nothing happens twice.
  if (!inPlay()) return;
  // Must come before the score is read below, or the points of an answer still in its feedback
  // would be missing from the panel and the stars.
  addHeldPoints();
  cancelRightReading();
  for (auto* picture : feedbackPictures_) {
    picture->stopAllActions();
    picture->setVisible(false);
  }
  for (auto* control : {soundButton_, backControl_})
    if (control) control->setEnabled(false);

  dimLayer_->setVisible(true);
  // The two factors are independent: 9 points with a shown factor of 10, a star factor of 1 and
  // thresholds 1, 8 and 15 show 90 and earn two stars.
  const int shown = score * row_.score.shownFactor;
  stars_ = starsFor(row_.score, score);
  scoreLabel->setString(_Helper::ToString(shown));
  log().printf("result score=%i stars=%i", shown, stars_);
  remember::gameResult(director(), {remember::now(), row_.number, shown, stars_});
  auto move = moveTo(1.0, {visibleSize.width * 0.5f, visibleSize.height * 0.5f});
  panel_->runAction(
      sequence({pullBack ? easeBackIn(move) : easeBackOut(move), call([this] { showBintang(); })}));
}

void GameScreen::showBintang() {
  // Each star comes only after the one before it, 1.0 s apart, the third a second later.
  const double waits[] = {0.0, 1.0, 2.0};
  for (std::size_t i = 0; i < static_cast<std::size_t>(stars_); ++i) showStar(i, waits[i]);
  after(kAdvertAfter, [this] { AdmobHelper::ShowAdInterstitial(director()); });
}

void GameScreen::showStar(std::size_t index, double wait) {
  // The sound follows the one-second growth, so stars that start at 0, 1 and 2 s chime as they
  // land, at 1, 2 and 3 s.
  std::vector<ActionPtr> steps;
  if (wait > 0) steps.push_back(delay(wait));
  steps.push_back(spawn({scaleTo(1.0, 1.0f), fadeIn(1.0)}));
  steps.push_back(call([this] { playEffect("sound/star.mp3", 0.0f); }));
  goldStars_[index]->runAction(sequence(std::move(steps)));
}

// --- In play -------------------------------------------------------------------------------

std::function<void()> GameScreen::whileInPlay(std::function<void()> step) {
  // The state is read when the step runs, not when it is wrapped, so a step may be wrapped during
  // the build before dimLayer_ exists.
  return [this, step = std::move(step)] {
    if (inPlay()) step();
  };
}

Button::Listener GameScreen::touchWhileInPlay(Button::Listener handler) {
  return [this, handler = std::move(handler)](Node& sender) {
    if (inPlay()) handler(sender);
  };
}

void GameScreen::playAfter(double seconds, std::function<void()> step) {
  soundAfter(seconds, whileInPlay(std::move(step)));
}

void GameScreen::voiceQuestion(float pan) {
  if (!inPlay()) return;
  playEffect(question.voiceFile(), pan);
  if (askedAt_ == kNotAskedYet) askedAt_ = practiceClock_.seconds();
}

void GameScreen::addHeldPoints() {
  if (!heldPoints_) return;
  // Taken out first: the points are added once, however the game's steps come.
  auto add = std::move(heldPoints_);
  // A moved-from std::function is left in an unspecified state; it is emptied by hand so that the
  // test above can be relied on.
  heldPoints_ = nullptr;
  add();
}

void GameScreen::sayTryAgain(float tryAgainPan, float readingPan) {
  playEffect("sound/salah.mp3", tryAgainPan);
  if (!readingSteps_) {
    readingSteps_ = Node::create();
    addChild(readingSteps_);
  }
  // A correction still running is dropped first, so that its last step cannot clear readingHeard_
  // in the middle of the new reading.
  cancelRightReading();
  readingSteps_->runAction(sequence({
      delay(kTryAgainLength),
      call(whileInPlay([this, reading = question.voiceFile(), readingPan] {
        readingHeard_ = true;
        playEffect(reading, readingPan);
      })),
      delay(kRightReadingRoom),
      call([this] { readingHeard_ = false; }),
  }));
}

void GameScreen::cancelRightReading() {
  // Stopping the steps also drops the one that clears the flag. Without clearing it here,
  // countdownHeld could stay true and a timed game's clock would stand still.
  if (readingSteps_) readingSteps_->stopAllActions();
  readingHeard_ = false;
}

// --- Ways out -------------------------------------------------------------------------------

void GameScreen::reloadCallBack() {
  if (!beginLeaving()) return;
  // Stopped before the click is played; the other way round the click would be silenced as well.
  audio().stopAllEffects();
  playEffect(row_.clickSound, 0.0f);
  replayButton_->runAction(pulse());
  liftPanel([this] {
    // The catalogue read well a moment ago; should it no longer, the child is not left stuck.
    if (auto again = gameScene(director(), row_.number))
      director().replaceScene(std::move(again), fade(0.5));
    else
      leaveToGameSelection();
  });
}

void GameScreen::backClickCallBack() {
  if (!beginLeaving()) return;
  menuButton_->runAction(pulse());
  audio().stopAllEffects();
  playEffect(row_.clickSound, 0.0f);
  liftPanel([this] { leaveToGameSelection(); });
}

void GameScreen::backCallBack() {
  if (!beginLeaving()) return;
  if (backControl_) pressBackButton(*backControl_);
  audio().stopAllEffects();
  playEffect(row_.clickSound, 0.0f);
  after(kPulseWait, [this] { leaveToGameSelection(); });
}

void GameScreen::liftPanel(std::function<void()> then) {
  // `then` runs after 0.35 + 1.0 = 1.35 s, once the pulse has been seen and the panel is gone.
  panel_->runAction(
      sequence({delay(kPulseWait),
                easeBackIn(moveTo(1.0, {visibleSize.width * 0.5f, visibleSize.height * 1.5f})),
                call(std::move(then))}));
}

void GameScreen::leaveToGameSelection() {
  if (audio().isBackgroundMusicPlaying()) {
    audio().stopBackgroundMusic();
    if (store().getBool(keys::kMusicOn)) {
      audio().playBackgroundMusic(kTheme, true);
      // The game music played quieter; the theme comes back at its own level.
      audio().setBackgroundMusicVolume(1.0f);
    }
  }
  director().replaceScene(gameSelectionScene(director()));
}
