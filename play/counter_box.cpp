#include "play/counter_box.h"

#include "engine/sprite.h"

using namespace engine;

namespace {

constexpr const char* kBox = "bermain/box_top.png";
constexpr const char* kFont = "fonts/PoetsenOne-Regular.otf";
constexpr float kFontSize = 55;
constexpr Color4B kWhite{255, 255, 255, 255};
// The icon's disc is 90 across with its centre 55 from the box's left and lower edges; the
// box's blue face stands 9 above its lower edge and 3 below its upper one.
constexpr Vec2 kIcon{55, 55};
constexpr float kIconRight = 100, kFaceInset = 6, kFaceBottom = 9, kFaceTop = 3;

}  // namespace

LabelPtr addCounterBox(Node& layer, Assets& assets, float x, float height, const char* icon,
                       const std::string& text, int zOrder) {
  auto box = Sprite::create(assets, kBox);
  const Size b = box->contentSize();
  box->setPosition(x, height - b.height / 2 - 10);
  auto picture = Sprite::create(assets, icon);
  picture->setPosition(kIcon);
  box->addChild(picture);
  auto label = Label::createWithTTF(text, kFont, kFontSize);
  label->setTextColor(kWhite);
  label->setPosition((kIconRight + b.width - kFaceInset) / 2,
                     (kFaceBottom + b.height - kFaceTop) / 2);
  box->addChild(label);
  layer.addChild(box, zOrder);
  return label;
}
