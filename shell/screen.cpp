#include "shell/screen.h"

#include <algorithm>

#include "engine/sprite.h"
#include "shell/helper.h"
#include "shell/screen_parts.h"
#include "shell/waiting_screen.h"

// A visible area of 1920 x 1080 gives a margin of (320, 156); an area smaller than the design
// frame gives a negative one.
Screen::Screen(engine::Director& director)
    : visibleSize(director.visibleSize()),
      margin((director.visibleSize() - kDesignSize) * 0.5f),
      director_(director),
      musicUnderVoices_(*this, director.audio(), director.assets(), director.store()) {
  setContentSize(visibleSize);
}

engine::ScenePtr Screen::sceneOf(engine::Director& director, std::shared_ptr<Screen> screen) {
  auto scene = engine::Scene::create(director.visibleSize());
  // The screen has no parent yet while it builds, so `build()` cannot reach the scene through it.
  screen->build();
  scene->addChild(std::move(screen));
  return scene;
}

engine::ScenePtr Screen::sceneWhenArrived(engine::Director& director,
                                          std::shared_ptr<Screen> screen) {
  auto parts = screenParts(engine::className(*screen));
  if (director.assets().arrived(parts)) return sceneOf(director, std::move(screen));
  return standInFor(director, std::move(screen), std::move(parts));
}

void Screen::addBackgroundCut() {
  auto background = engine::Sprite::create(assets(), "menu/bg.png");
  const engine::Size picture = background->contentSize();
  // Cuts equally from opposite edges: a picture 1600 wide on a visible width of 1280 is read from
  // x = 160.
  background->setTextureRect(
      {{(picture.width - visibleSize.width) / 2, (picture.height - visibleSize.height) / 2},
       visibleSize});
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(background);
}

void Screen::playEffect(const std::string& file, float pan) {
  audio().playEffect(file, false, 1.0f, pan, 1.0f);
}

void Screen::after(double seconds, std::function<void()> step) {
  runAction(engine::sequence({engine::delay(seconds), engine::call(std::move(step))}));
}

void Screen::soundAfter(double seconds, std::function<void()> step) {
  auto action = engine::sequence({engine::delay(seconds), engine::call(std::move(step))});
  // The handle lets `beginLeaving` stop this step and leave those of `after` running. A finished
  // step stays listed until then.
  soundSteps_.push_back(action);
  runAction(std::move(action));
}

void Screen::handleBack(BackPolicy policy, std::function<void()> onBack) {
  backPolicy_ = std::move(policy);
  onBack_ = std::move(onBack);
  _Helper::KLIKBUTTON = 1;
  setKeyboardEnabled(true);
}

void Screen::onKeyReleased(engine::KeyEvent& event) {
  const auto& keys = backPolicy_.keys;
  // A screen on its way out hears no more Back: a key kept through the transition that brought
  // it in included.
  if (!onBack_ || isLeaving() || std::find(keys.begin(), keys.end(), event.keyCode) == keys.end())
    return;
  if (backPolicy_.marksKeyHandled) event.stopPropagation();
  // Lowered before the action runs, so that `backFromButton` answers false inside it.
  _Helper::KLIKBUTTON = 0;
  onBack_();
}

bool Screen::backFromButton() const {
  return _Helper::KLIKBUTTON == 1;
}

void Screen::pressBackButton(engine::Node& button) {
  if (backFromButton() || backPolicy_.pressForKey) button.runAction(pulse());
}

bool Screen::beginLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  // `stayAfterAll` only lowers the flag: steps stopped here do not resume.
  for (const auto& step : soundSteps_) stopAction(step);
  soundSteps_.clear();
  musicUnderVoices_.bringBack();
  return true;
}

engine::ActionPtr pulse() {
  return engine::sequence({engine::scaleTo(0.1, 0.8f), engine::scaleTo(0.1, 1.0f)});
}
