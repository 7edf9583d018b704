#include "play/stage_play.h"

#include <algorithm>
#include <cassert>

#include "learning/catalogue.h"
#include "learning/volume_readings.h"
#include "play/box_grid.h"
#include "play/game_registry.h"
#include "shell/admob_helper.h"
#include "shell/helper.h"
#include "shell/navigation.h"
#include "shell/read_plist.h"
#include "shell/stored_keys.h"

using namespace engine;

namespace {

constexpr const char* kBox = "stage/box-bermain.png";
// Each box flies out of the panel's middle 0.3 s after the one before it.
constexpr double kBoxStep = 0.3;

// The volume books under the panel: the chosen one fills 86% of the room there (0.62 of the
// picture at 1280 x 768, and never less), at most 0.85 of it on a taller screen; the others
// stand at 80% of it
// and greyed, enough to read as "not this one" while their number stays clear, and never under
// 0.52: a button drawn at less than half its size takes no touch.
constexpr float kBookRoomShare = 0.86f;
constexpr float kSmallestBookScale = 0.62f;
constexpr float kLargestBookScale = 0.85f;
constexpr float kOtherBookShare = 0.8f;
constexpr float kLeastOtherBookScale = 0.52f;
constexpr float kBookGap = 26;
constexpr engine::Color3B kChosenBookTint{255, 255, 255};
constexpr engine::Color3B kOtherBookTint{150, 150, 160};

}  // namespace

void StagePlay::build() {
  AdmobHelper::setScreenName(director(), "[STAGE] Play");
  handleBack({.keys = {kKeyBack, kKeyBackspace}, .marksKeyHandled = true},
             [this] { backClickCallBack(); });
  const float W = visibleSize.width, H = visibleSize.height;

  auto background = Sprite::create(assets(), "menu/bg.png");
  background->setPosition(W / 2, H / 2);
  addChild(background);

  auto panel = Sprite::create(assets(), "stage/white.png");
  panel->setPosition(W / 2, H / 2);
  addChild(panel);

  title = Sprite::create(assets(), "stage/t_bermain.png");
  const float titleHeight = title->contentSize().height;
  title->setPosition(W / 2, H + titleHeight);
  title->runAction(easeBounceOut(moveTo(1.5, {W / 2, H - titleHeight / 2 - 10})));
  addChild(title);

  backButton =
      Button::create(assets(), "stage/b_back.png", "stage/b_back2.png", "stage/b_back2.png");
  const Size back = backButton->contentSize();
  backButton->setPosition(back.width / 2 + 10, H - 10 - back.height / 2);
  backButton->setScale(0);
  backButton->runAction(easeBackOut(scaleTo(1.5, 1.0f)));
  backButton->setClickListener([this](Node&) { backClickCallBack(); });
  addChild(backButton);

  addBoxes(*panel);
  addVolumeSwitch(*panel);
  startAudio();
}

// Works in two passes, because the places depend on how many boxes there are and on their size,
// known only once all are made. The registry must hold at least one game, since `boxes.front()` is
// read.
void StagePlay::addBoxes(Sprite& panel) {
  const Size p = panel.contentSize();
  for (const GameRow& game : games()) {
    auto box = Button::create(assets(), kBox, kBox, kBox);
    const Size b = box->contentSize();
    auto picture = Sprite::create(assets(), game.box.picture);
    picture->setPosition(b.width * 0.5f, b.height * 0.5f);
    box->addChild(picture);
    box->setScale(0);
    box->setPosition(p.width / 2, p.height / 2);
    // Taken before the box is stored, so the first box gets 0 and the tag equals the index in
    // `games()`. `stageCallBack` relies on this, so no game may be skipped in this loop.
    box->setTag(static_cast<int>(boxes.size()));
    box->setName("game_" + _Helper::ToString(game.number));
    box->setClickListener([this](Node& sender) { stageCallBack(sender); });
    box->setEnabled(game.box.enabled);
    panel.addChild(box);
    boxes.push_back(box);
  }
  // Places are in the panel's coordinates, as the boxes are its children. The third box waits 3 *
  // 0.3 = 0.9 s and lands at 1.2 s, just as the fourth sets off.
  const auto places = gameBoxPlaces(boxes.size(), p, boxes.front()->contentSize());
  for (std::size_t i = 0; i < boxes.size(); ++i)
    boxes[i]->runAction(
        sequence({delay(double(i + 1) * kBoxStep),
                  spawn({moveTo(0.3, places[i].position), scaleTo(0.3, places[i].scale)})}));
}

void StagePlay::addVolumeSwitch(const Sprite& panel) {
  const auto root = readPlistForScreen(assets(), log(), catalogue::kFileName,
                                       "the game selection shows volume 1 alone");
  const int count = root ? std::max(1, catalogue::volumeCount(*root)) : 1;
  volume_ = catalogue::lastStudiedVolume(store(), count);
  const float W = visibleSize.width;
  // In the middle of the room under the panel.
  const float room = panel.boundingBox().origin.y;
  for (int v = 1; v <= count; ++v) {
    auto book = Button::create(assets(), "stage/belajar" + _Helper::ToString(v) + ".png");
    const Size b = book->contentSize();
    if (v == 1 && b.height > 0)
      chosenBookScale_ =
          std::clamp(kBookRoomShare * room / b.height, kSmallestBookScale, kLargestBookScale);
    const float step = b.width * chosenBookScale_ + kBookGap;
    book->setName("jilid_main_" + _Helper::ToString(v));
    // Volume 1 at the right, as on the volume choice and in chapter selection.
    book->setPosition(W / 2 - step * (static_cast<float>(v) - (count + 1) / 2.0f), room / 2);
    book->setScale(0);
    book->setClickListener([this, v](Node&) { chooseVolume(v); });
    addChild(book);
    volumeBooks.push_back(book);
  }
  // The books come once the boxes are out.
  const double shown = double(boxes.size() + 1) * kBoxStep;
  for (std::size_t i = 0; i < volumeBooks.size(); ++i) {
    const bool chosen = static_cast<int>(i) + 1 == volume_;
    volumeBooks[i]->setColor(chosen ? kChosenBookTint : kOtherBookTint);
    volumeBooks[i]->runAction(sequence({delay(shown), scaleTo(0.3, bookScale(chosen))}));
  }
}

float StagePlay::bookScale(bool chosen) const {
  return chosen ? chosenBookScale_
                : std::max(kLeastOtherBookScale, chosenBookScale_ * kOtherBookShare);
}

void StagePlay::showChosenVolume(double seconds) {
  for (std::size_t i = 0; i < volumeBooks.size(); ++i) {
    const bool chosen = static_cast<int>(i) + 1 == volume_;
    auto& book = volumeBooks[i];
    book->stopAllActions();
    book->setColor(chosen ? kChosenBookTint : kOtherBookTint);
    book->runAction(easeBackOut(scaleTo(seconds, bookScale(chosen))));
  }
}

void StagePlay::chooseVolume(int volume) {
  if (isLeaving()) return;
  click();
  if (volume != volume_) {
    volume_ = volume;
    store().setInt(keys::kLastStudiedVolume, volume);
  }
  showChosenVolume(0.25);
}

void StagePlay::startAudio() {
  audio().stopAllEffects();
  if (!audio().isBackgroundMusicPlaying() && store().getBool(keys::kMusicOn))
    audio().playBackgroundMusic("sound/theme.mp3", true);
  speak("sound/judul_pilih_bermain.mp3", 0.0f);
}

void StagePlay::stageCallBack(Node& sender) {
  if (!beginLeaving()) return;
  click();
  const auto index = static_cast<std::size_t>(sender.tag());
  assert(index < games().size());
  auto game = gameScene(director(), games()[index].number);
  // The scene is made before anything is replaced, so a game that fails to start leaves this
  // screen as it was.
  if (!game) {
    // The game cannot start (it logged why); the child may choose another.
    stayAfterAll();
    return;
  }
  director().replaceScene(std::move(game), fade(0.5));
}

void StagePlay::backClickCallBack() {
  if (!beginLeaving()) return;
  click();
  const float W = visibleSize.width, H = visibleSize.height;
  title->runAction(easeBackIn(moveTo(2.5, {W / 2, H + title->contentSize().height})));
  backButton->runAction(sequence({easeBackIn(scaleTo(1.6, 0.0f)), call([this] { goesToBack(); })}));
  // The boxes leave to the right, the last first, 0.3 s apart; those still flying in stop where
  // they are, so that none comes back to its slot.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    auto& box = boxes[boxes.size() - 1 - i];
    box->stopAllActions();
    const Vec2 away{margin.x + 1500, box->position().y};
    box->runAction(sequence({delay(double(i) * kBoxStep), easeBackIn(moveTo(1.0, away))}));
  }
  // The books sink under the meadow.
  for (auto& book : volumeBooks) {
    book->stopAllActions();
    book->runAction(easeBackIn(moveTo(1.0, {book->position().x, -150})));
  }
}

void StagePlay::goesToBack() {
  AdmobHelper::ShowAdInterstitial(director());
  director().replaceScene(mainMenuScene(director()), fade(0.5));
}

engine::ScenePtr gameSelectionScene(engine::Director& director) {
  return StagePlay::createScene(director);
}
