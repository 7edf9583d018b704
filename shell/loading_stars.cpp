#include "shell/loading_stars.h"

#include "engine/actions.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

constexpr const char* kStar = "sarvik/star.png";
constexpr int kStars = 3;
constexpr float kSpacing = 80.0f;  // a star is 64 wide: a gap a child sees as three things
// One star's pulse; the next starts a third of it later, so the pulse runs along the row.
constexpr double kPulse = 0.9;
constexpr float kSmall = 0.55f;

}  // namespace

NodePtr loadingStars(Assets& assets) {
  auto row = Node::create();
  for (int i = 0; i < kStars; ++i) {
    auto star = Sprite::create(assets, kStar);
    star->setPosition((static_cast<float>(i) - (kStars - 1) * 0.5f) * kSpacing, 0);
    star->setScale(kSmall);
    const double half = kPulse / 2;
    star->runAction(
        sequence({delay(kPulse / kStars * i),
                  repeatForever(sequence({scaleTo(half, 1.0f), scaleTo(half, kSmall)}))}));
    row->addChild(star);
  }
  return row;
}
