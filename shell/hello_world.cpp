#include "shell/hello_world.h"

#include "engine/layer.h"
#include "shell/loading_stars.h"
#include "shell/navigation.h"
#include "shell/screen_parts.h"

using namespace engine;

void HelloWorld::build() {
  addChild(
      SolidRect::create({0, 0}, {visibleSize.width, visibleSize.height}, {255, 255, 255, 255}));

  logo = Sprite::create(assets(), "warnelo.png");
  logo->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.5f);
  logo->setScale(0);
  logo->runAction(easeBackOut(scaleTo(0.5, 1.0f)));
  playEffect("sound/warnelo.mp3", 1.0f);
  // Runs alongside the pop-in, so the 2.5 s include its half second.
  logo->runAction(sequence({delay(2.5), easeBackIn(fadeOut(0)), call([this] { Tovi(); })}));
  addChild(logo);
}

void HelloWorld::Tovi() {
  animationNode = TimelineNode::load(assets(), "sarvik.csb");
  // Placed from the design frame's corner, whereas the logo is centred on the visible area.
  animationNode->setPosition(margin + Vec2{720, 300});
  animationNode->setScale(1.3f);
  addChild(animationNode);
  animationNode->play(false);
  playEffect("sound/tovi.mp3", 1.0f);
  animationNode->runAction(
      sequence({delay(4.0), easeBackIn(fadeOut(0)), call([this] { GoToMenu(); })}));
}

bool HelloWorld::menuArrived() {
  return assets().arrived(screenParts("MainMenu"));
}

void HelloWorld::GoToMenu() {
  if (!menuArrived()) return waitForTheRest();
  director().replaceScene(afterSplashScene(director()), fade(2.0));
}

// The title stands at its last frame over the stars, rather than a white page, and is looked
// at again every frame: the menu starts to fade in at the first frame that finds its part there.
void HelloWorld::waitForTheRest() {
  static constexpr const char* kCheck = "arrival";
  log().write("assets: the splash waits for the main menu's pictures and voices");
  animationNode->setOpacity(255);
  loading = loadingStars(assets());
  loading->setPosition(margin + Vec2{640, 110});
  addChild(loading);
  schedule(
      [this](double) {
        if (!menuArrived()) return;
        unschedule(kCheck);
        log().write("assets: the main menu's pictures and voices have arrived");
        animationNode->setOpacity(0);
        loading->removeFromParent();
        GoToMenu();
      },
      0, kCheck);
}
