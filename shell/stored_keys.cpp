#include "shell/stored_keys.h"

int readCostume(engine::KeyValueStore& store, const char* key) {
  // A stored 0 or 7 reads as 1, while 6 is kept.
  const int stored = store.getInt(key);
  return stored >= keys::kFirstCostume && stored <= keys::kLastCostume ? stored
                                                                       : keys::kFirstCostume;
}

void runFirstLaunchSetup(engine::KeyValueStore& store) {
  if (store.getBool(keys::kAwal)) return;
  // All at once: a kill in the middle must not leave "awal" set with the music off for ever.
  store.setStartingValues({{keys::kAwal, true, 1},
                           {keys::kMusicOn, true, 1},
                           {keys::kBoyCap, false, keys::kFirstCostume},
                           {keys::kBoyClothes, false, keys::kFirstCostume},
                           {keys::kGirlClothes, false, keys::kFirstCostume},
                           {keys::kGirlHeadscarf, false, keys::kFirstCostume}});
}
