#include "play/answer_marks.h"

#include <memory>

#include "engine/actions.h"
#include "engine/label.h"

using namespace engine;

namespace answer_marks {

namespace {

constexpr const char* kFollow = "follow";
// The glow pictures are drawn with their ring just outside the middle 80% of the picture.
constexpr float kInner = 0.8f;
// Bright and soft in turn, a little under twice a second: calm enough to read as a glow.
constexpr double kPulseHalf = 0.3;
constexpr std::uint8_t kSoft = 150;
constexpr const char* kWrongMarkName = "tanda_salah";
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
// The cross grows in quickly, as the touch lands.
constexpr double kMarkGrow = 0.25;

void colourSyllables(Node& answer, Color4B colour) {
  for (const auto& child : answer.children())
    if (auto* label = dynamic_cast<Label*>(child.get())) label->setTextColor(colour);
}

// Places `glow` on `body` of `answer` as the screen shows it now; false once the answer is
// gone, hidden or popped.
bool follow(Sprite& glow, const std::weak_ptr<Node>& weakAnswer, Rect body) {
  const auto answer = weakAnswer.lock();
  if (!answer || !answer->parent() || !answer->isVisibleInTree() ||
      answer->displayedOpacity() == 0 || !glow.parent())
    return false;
  if (body.size.width <= 0) body = {{0, 0}, answer->contentSize()};
  const Node& layer = *glow.parent();
  const Vec2 low = layer.convertToNodeSpace(answer->convertToWorldSpace(body.origin));
  const Vec2 high = layer.convertToNodeSpace(answer->convertToWorldSpace(
      {body.origin.x + body.size.width, body.origin.y + body.size.height}));
  glow.setPosition((low.x + high.x) / 2, (low.y + high.y) / 2);
  const Size picture = glow.contentSize();
  if (picture.width <= 0 || picture.height <= 0) return true;
  glow.setScaleX((high.x - low.x) / (picture.width * kInner));
  glow.setScaleY((high.y - low.y) / (picture.height * kInner));
  return true;
}

}  // namespace

SpritePtr makeGlow(Assets& assets, const char* picture) {
  auto glow = Sprite::create(assets, picture);
  glow->setVisible(false);
  return glow;
}

void glowAround(Sprite& glow, Node& answer, Rect body, double seconds) {
  hideGlow(glow);
  std::weak_ptr<Node> weakAnswer = answer.shared_from_this();
  if (!follow(glow, weakAnswer, body)) return;
  glow.setVisible(true);
  glow.setOpacity(255);
  // The glow's own timer; it never outlives the glow, so a plain pointer is enough.
  Sprite* self = &glow;
  glow.schedule(
      [self, weakAnswer, body](double) {
        if (!follow(*self, weakAnswer, body)) hideGlow(*self);
      },
      0, kFollow);
  glow.runAction(repeatForever(sequence({fadeTo(kPulseHalf, kSoft), fadeTo(kPulseHalf, 255)})));
  if (seconds > 0) glow.runAction(sequence({delay(seconds), call([self] { hideGlow(*self); })}));
}

void hideGlow(Sprite& glow) {
  glow.unschedule(kFollow);
  glow.stopAllActions();
  glow.setVisible(false);
}

void markWrong(Assets& assets, Node& answer, Vec2 at) {
  clearWrongMark(answer);
  colourSyllables(answer, kRed);
  auto cross = Sprite::create(assets, kWrongMark);
  cross->setName(kWrongMarkName);
  cross->setPosition(at);
  cross->setScale(0);
  cross->runAction(easeBackOut(scaleTo(kMarkGrow, kWrongMarkScale)));
  answer.addChild(cross, 1);
}

void clearWrongMark(Node& answer) {
  colourSyllables(answer, kBlack);
  while (Node* cross = answer.childByName(kWrongMarkName)) cross->removeFromParent();
}

}  // namespace answer_marks
