#include "shell/stored_keys.h"

void runFirstLaunchSetup(engine::KeyValueStore& store) {
  if (store.getBool(keys::kAwal)) return;
  store.setBool(keys::kAwal, true);
  store.setBool(keys::kMusicOn, true);
  store.setInt(keys::kBoyCap, 1);
  store.setInt(keys::kBoyClothes, 1);
  store.setInt(keys::kGirlClothes, 1);
  store.setInt(keys::kGirlHeadscarf, 1);
}
