/*
 * Runs the splash as a chain: the logo's sequence ends by starting the title, whose own sequence
 * ends by asking for the menu.
 */
#include "shell/hello_world.h"

#include "engine/layer.h"
#include "shell/navigation.h"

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

void HelloWorld::GoToMenu() {
  director().replaceScene(mainMenuScene(director()), fade(2.0));
}
