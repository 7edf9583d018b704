#include "play/stage_play.h"

#include <cassert>

#include "play/box_grid.h"
#include "play/game_registry.h"
#include "shell/admob_helper.h"
#include "shell/helper.h"
#include "shell/navigation.h"
#include "shell/stored_keys.h"

using namespace engine;

namespace {

constexpr const char* kBox = "stage/box-bermain.png";
// Each box flies out of the panel's middle 0.3 s after the one before it.
constexpr double kBoxStep = 0.3;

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
  startAudio();
}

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
    box->setTag(static_cast<int>(boxes.size()));
    box->setName("game_" + _Helper::ToString(game.number));
    box->setClickListener([this](Node& sender) { stageCallBack(sender); });
    box->setEnabled(game.box.enabled);
    panel.addChild(box);
    boxes.push_back(box);
  }
  const auto places = gameBoxPlaces(boxes.size(), p, boxes.front()->contentSize());
  for (std::size_t i = 0; i < boxes.size(); ++i)
    boxes[i]->runAction(
        sequence({delay(double(i + 1) * kBoxStep),
                  spawn({moveTo(0.3, places[i].position), scaleTo(0.3, places[i].scale)})}));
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
}

void StagePlay::goesToBack() {
  AdmobHelper::ShowAdInterstitial(director());
  director().replaceScene(mainMenuScene(director()), fade(0.5));
}

engine::ScenePtr gameSelectionScene(engine::Director& director) {
  return StagePlay::createScene(director);
}
