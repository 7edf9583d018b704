/*
 * Builds a figure as a small tree: the body is the parent, and the costume pieces are its children
 * at fixed places on it, so whoever moves or scales the body carries the pieces along. The number
 * stored for each piece picks its picture.
 */
#include "menus/dressed_character.h"

#include <string>

#include "shell/helper.h"
#include "shell/stored_keys.h"

using namespace engine;

namespace {

// The parts passed in are the store's own keys, so a changed key needs renamed pictures too. Part
// "x" with number 2 gives "menu/character/x-2.png".
std::string characterPicture(const std::string& part, int number) {
  return "menu/character/" + part + "-" + _Helper::ToString(number) + ".png";
}

// The picture of the girl's first dress sits 5 units lower on her body than her others.
Vec2 girlClothesPosition(int number) {
  return {109, number == 1 ? 153.0f : 158.0f};
}

SpritePtr dressedBoy(Assets& assets, KeyValueStore& store) {
  auto boy = Sprite::create(assets, "menu/character/badanCowok.png");
  auto cap =
      Sprite::create(assets, characterPicture(keys::kBoyCap, readCostume(store, keys::kBoyCap)));
  cap->setPosition(129, 505);
  boy->addChild(cap, 0);
  auto clothes = Sprite::create(
      assets, characterPicture(keys::kBoyClothes, readCostume(store, keys::kBoyClothes)));
  clothes->setPosition(129, 181);
  boy->addChild(clothes, 0);
  return boy;
}

SpritePtr dressedGirl(Assets& assets, KeyValueStore& store) {
  auto girl = Sprite::create(assets, "menu/character/badanCewek.png");
  auto headscarf = Sprite::create(
      assets, characterPicture(keys::kGirlHeadscarf, readCostume(store, keys::kGirlHeadscarf)));
  headscarf->setPosition(113, 331);
  // Order 1 keeps the headscarf above the clothes, which are added later at 0.
  girl->addChild(headscarf, 1);
  const int dress = readCostume(store, keys::kGirlClothes);
  auto clothes = Sprite::create(assets, characterPicture(keys::kGirlClothes, dress));
  clothes->setPosition(girlClothesPosition(dress));
  girl->addChild(clothes, 0);
  return girl;
}

}  // namespace

SpritePtr dressedCharacter(Assets& assets, KeyValueStore& store, int character) {
  // A number other than 2 gives the boy.
  return character == 2 ? dressedGirl(assets, store) : dressedBoy(assets, store);
}

SpritePtr dressedCharacterOf(Director& director, const Child& child) {
  const int playing = director.child();
  director.playAs(child.number);
  auto dressed = dressedCharacter(director.assets(), director.store(), child.character);
  // The costumes have been read by now, so switching back leaves the figure as it is.
  director.playAs(playing);
  return dressed;
}
