/*
 * Guards costume reads with a range check and seeds a new store, using a flag in that same store.
 */
#include "shell/stored_keys.h"

int readCostume(engine::KeyValueStore& store, const char* key) {
  // A stored 0 or 7 reads as 1, while 6 is kept.
  const int stored = store.getInt(key);
  return stored >= keys::kFirstCostume && stored <= keys::kLastCostume ? stored
                                                                       : keys::kFirstCostume;
}

void runFirstLaunchSetup(engine::KeyValueStore& store) {
  // Later launches stop here, so saved choices survive.
  if (store.getBool(keys::kAwal)) return;
  store.setBool(keys::kAwal, true);
  store.setBool(keys::kMusicOn, true);
  store.setInt(keys::kBoyCap, keys::kFirstCostume);
  store.setInt(keys::kBoyClothes, keys::kFirstCostume);
  store.setInt(keys::kGirlClothes, keys::kFirstCostume);
  store.setInt(keys::kGirlHeadscarf, keys::kFirstCostume);
}
