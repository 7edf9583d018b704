// The lesson's item playback, the mark in the item strip, the ways to change or repeat the
// current item, and the automatic mode (methods of Learn1; the scene itself is in learn1.cpp).
#include "learning/catalogue.h"
#include "learning/learn1.h"
#include "shell/admob_helper.h"
#include "shell/globals.h"

using namespace engine;

namespace {

constexpr double kHopTime = 0.5;  // each way
constexpr Vec2 kHopUp{0, 40};
constexpr Vec2 kHopDown{0, -40};
constexpr double kWholeItemAt = 5.5;
// A 7.0-second playback followed by 1.3 s of rest.
constexpr double kAutomaticStep = 8.3;
// How long the tile, the strip and the automatic button rest after an accepted touch.
constexpr double kInputPause = 1.5;
constexpr const char* kInputReadyTimer = "input-ready";
constexpr double kArrowsReturnAfter = 1.2;
constexpr float kPageButtonsShift = 75;
constexpr const char* kAutomaticOffPicture = "belajar/b_otomatis1.png";
constexpr const char* kAutomaticOnPicture = "belajar/b_otomatis2.png";
// How long the strip takes to bring the item being read into view.
constexpr double kStripScroll = 0.3;
// The item being read is tinted warm yellow, plain to see while it pulses.
constexpr Color3B kMarkedItemColour{255, 214, 110};

// Each tile label speaks its syllable and hops at its turn, then rests so that all three hop
// again together from 6.0 s to 7.0 s.
struct Turn {
  double speakAt;
  double restAfterHop;
  void (Learn1::*speak)(const std::string&);
};
constexpr std::array<Turn, 3> kTurns{{
    {1.5, 3.5, &Learn1::playHijaiyah1},
    {3.0, 2.0, &Learn1::playHijaiyah2},
    {4.5, 0.5, &Learn1::playHijaiyah3},
}};

ActionPtr hop() {
  return sequence({moveBy(kHopTime, kHopUp), moveBy(kHopTime, kHopDown)});
}

}  // namespace

// --- Sounds ---------------------------------------------------------------------------------

void Learn1::playHijaiyah1(const std::string& name) {
  playEffect(catalogue::voiceFile(name, volume()), 0.0f);
}

void Learn1::playHijaiyah2(const std::string& name) {
  playEffect(catalogue::voiceFile(name, volume()), 0.0f);
}

void Learn1::playHijaiyah3(const std::string& name) {
  playEffect(catalogue::voiceFile(name, volume()), 0.0f);
}

void Learn1::playHijaiyahSound() {
  playEffect(catalogue::voiceFile(voiceParts.at(3), volume()), 0.0f);
  // The whole item has been read out: it counts as heard.
  remember::itemHeard(director(), {.when = remember::now(),
                                   .page = sub_bab,
                                   .item = remember::itemName(voiceParts),
                                   .automatic = automatic,
                                   .volume = volume()});
}

// --- The playback ---------------------------------------------------------------------------

void Learn1::startPlayback() {
  for (std::size_t k = 0; k < kTurns.size(); ++k) {
    const Turn& turn = kTurns[k];
    tileLabels[k]->runAction(sequence({
        delay(turn.speakAt),
        call([this, speak = turn.speak, part = voiceParts.at(k)] { (this->*speak)(part); }),
        hop(),
        delay(turn.restAfterHop),
        hop(),
    }));
  }
  auto wholeItem = sequence({delay(kWholeItemAt), call([this] { playHijaiyahSound(); })});
  itemSteps.push_back(wholeItem);
  runAction(std::move(wholeItem));
}

void Learn1::endItemSteps() {
  for (const auto& step : itemSteps) stopAction(step);
  itemSteps.clear();
}

void Learn1::putLabelsBack() {
  for (std::size_t k = 0; k < tileLabels.size(); ++k) {
    tileLabels[k]->stopAllActions();
    tileLabels[k]->setPosition(homePositions[k]);
    // Stopping may have cut the labels' pop-in short; they must not stay shrunk.
    tileLabels[k]->setScale(kTileLabelScale);
  }
}

void Learn1::setTileTexts() {
  tileLabels[0]->setString(content.syllables1.at(itemIndex));
  tileLabels[1]->setString(content.syllables2.at(itemIndex));
  tileLabels[2]->setString(content.syllables3.at(itemIndex));
  arrangeTile();
}

void Learn1::showItem() {
  // What was scheduled for the item shown before must not speak over this one.
  endItemSteps();
  setTileTexts();
  voiceParts = catalogue::voiceParts(content.itemSounds.at(itemIndex));
  startPlayback();
}

// --- The mark in the strip ------------------------------------------------------------------

void Learn1::markItem(int item) {
  auto button = itemButton(item);
  if (!button) return;
  // A restart, not a second pulse, when the item is marked already.
  button->stopAllActions();
  button->setScale(1);
  button->setColor(kMarkedItemColour);
  button->runAction(repeatForever(sequence({scaleTo(0.5, 0.88f), scaleTo(0.5, 1.0f)})));
  // The item being read stays on the screen however long the page is.
  itemStrip->scrollToShowItem(static_cast<std::size_t>(content.itemCount - 1 - item), kStripScroll);
}

void Learn1::unmarkItem(int item) {
  auto button = itemButton(item);
  if (!button) return;
  button->stopAllActions();
  button->setScale(1);
  button->setColor({255, 255, 255});
}

void Learn1::clearChosenMark() {
  if (!chosenItemMarked) return;
  // The chosen item may be the one just marked; its mark then stays.
  if (chosenItem != itemIndex) unmarkItem(chosenItem);
  chosenItemMarked = false;
}

// --- Item arrows, strip and tile ------------------------------------------------------------

void Learn1::prevCallBack() {
  stepToItem(itemIndex <= 0 ? content.itemCount - 1 : itemIndex - 1);
}

void Learn1::nextCallBack() {
  stepToItem(itemIndex + 1 >= content.itemCount ? 0 : itemIndex + 1);
}

void Learn1::stepToItem(int item) {
  if (isLeaving()) return;
  audio().stopAllEffects();
  stopAllActions();
  click();
  unmarkItem(itemIndex);
  itemIndex = item;
  putLabelsBack();
  markItem(itemIndex);
  clearChosenMark();
  showItem();
}

void Learn1::btnOpsiCallBack(engine::Node& sender) {
  if (!inputReady || isLeaving()) return;
  inputReady = false;
  chosenItemMarked = true;
  stopAllActions();
  audio().stopAllEffects();
  unmarkItem(itemIndex);
  log().printf("old index sub: %i", content.pageIndex);
  itemIndex = chosenItem = sender.tag();
  log().printf("new index sub: %i", content.pageIndex);
  markItem(itemIndex);
  putLabelsBack();
  showItem();
  if (automatic) scheduleAutomaticStep();  // automatic mode goes on from the chosen item
  releaseInputLater();
}

void Learn1::kotakClick() {
  if (!inputReady || isLeaving()) return;
  inputReady = false;
  // The item is read again from its first syllable, and it is the only reading heard: what
  // still sounds of the one under way stops, and its pending whole-item voice never comes.
  audio().stopAllEffects();
  endItemSteps();
  putLabelsBack();
  log().printf("after pos hijaiyah");
  startPlayback();
  log().printf("after run action hijaiyah");
  // In automatic mode the next item waits for the new reading to end as it would for any.
  if (automatic) scheduleAutomaticStep();
  releaseInputLater();
}

void Learn1::releaseInputLater() {
  // A timer rather than an action of the layer: the arrows stop the layer's actions, and must
  // not keep the tile, the strip and the automatic button closed.
  schedule(
      [this](float) {
        inputReady = true;
        unschedule(kInputReadyTimer);
      },
      kInputPause, kInputReadyTimer);
}

// --- Automatic mode -------------------------------------------------------------------------

void Learn1::changeOtomatis() {
  putLabelsBack();
  if (itemIndex >= 0) unmarkItem(itemIndex);
  itemIndex = itemIndex + 1 >= content.itemCount ? 0 : itemIndex + 1;
  markItem(itemIndex);
  showItem();
  if (automatic) scheduleAutomaticStep();
}

void Learn1::scheduleAutomaticStep() {
  // One step pending at a time: a new one takes the place of the one still waiting.
  if (automaticStep) stopAction(automaticStep);
  automaticStep = sequence({delay(kAutomaticStep), call([this] { changeOtomatis(); })});
  runAction(automaticStep);
}

void Learn1::autoCallBack() {
  if (!inputReady || isLeaving()) return;
  inputReady = false;
  if (automatic)
    switchAutomaticOff();
  else
    switchAutomaticOn();
  releaseInputLater();
}

void Learn1::switchAutomaticOff() {
  automatic = false;
  practiceClock.setReading(false);
  AdmobHelper::keepScreenOn(director(), false);
  audio().stopAllEffects();
  movePageButtons(kPageButtonsShift, easeBackIn);
  autoButton->loadTextures(kAutomaticOffPicture, kAutomaticOffPicture, kAutomaticOffPicture);
  unmarkItem(itemIndex);
  putLabelsBack();
  stopAllActions();  // cancels the pending step and any pending whole-item call
  runAction(sequence({delay(kArrowsReturnAfter), call([this] {
                        nextArrow->setVisible(true);
                        prevArrow->setVisible(true);
                      })}));
}

void Learn1::switchAutomaticOn() {
  automatic = true;
  practiceClock.setReading(true);
  // Nobody touches the screen while the lesson reads by itself: it must not go dark.
  AdmobHelper::keepScreenOn(director(), true);
  prevArrow->setVisible(false);
  nextArrow->setVisible(false);
  putLabelsBack();
  stopAllActions();
  audio().stopAllEffects();
  movePageButtons(-kPageButtonsShift, easeBackOut);
  autoButton->loadTextures(kAutomaticOnPicture, kAutomaticOnPicture, kAutomaticOnPicture);
  // The first step, on the next frame, shows the current item again and goes on from it.
  --itemIndex;
  runAction(call([this] { changeOtomatis(); }));
}

void Learn1::movePageButtons(float dy, engine::IntervalPtr (*easing)(engine::IntervalPtr)) {
  for (auto& button : {prevPageButton, nextPageButton})
    button->runAction(easing(moveBy(1.0, {0, dy})));
}
