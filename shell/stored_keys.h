// Everything the app remembers between launches: the keys of the key-value store, and the
// first-launch set-up that gives them their starting values.
#pragma once

#include "engine/child_keys.h"
#include "engine/store.h"

namespace keys {

inline constexpr const char* kAwal = "awal";              // first-launch set-up done
inline constexpr const char* kMusicOn = "bgmusic_play";   // background music wanted
inline constexpr const char* kBoyCap = "peci1";           // costume number 1 to 6
inline constexpr const char* kBoyClothes = "baju1";       // costume number 1 to 6
inline constexpr const char* kGirlHeadscarf = "jilbab2";  // costume number 1 to 6
inline constexpr const char* kGirlClothes = "baju2";      // costume number 1 to 6
inline constexpr int kFirstCostume = 1;                   // also the first-launch value
inline constexpr int kLastCostume = 6;
// "Latihan pintar": the games draw more often from the pages whose letters the child is still
// learning. Off until a parent turns it on.
inline constexpr const char* kSmartPractice = "latihan_pintar";
// Play counters of the games, and study counters of the seven volumes: a prefix and the game
// or volume number, "bermain1" for game 1 and "belajar1" to "belajar7".
inline constexpr const char* kPlayCounterPrefix = "bermain";
inline constexpr const char* kStudyCounterPrefix = "belajar";
// The volume last studied (1-based; absent reads as 1): chapter selection writes it as it
// opens, and the games draw from it.
inline constexpr const char* kLastStudiedVolume = "jilid_terakhir";

// What each child owns, as glob patterns over the keys above: the costumes, the study and play
// counters, Latihan pintar and the volume last studied. Child N's are kept under the key with
// "#N" beside it (engine/child_keys.h); "awal" and the music are the device's, shared by all.
inline const engine::OwnedKeys& childsOwn() {
  static const engine::OwnedKeys owned = {kBoyCap,
                                          kBoyClothes,
                                          kGirlHeadscarf,
                                          kGirlClothes,
                                          kSmartPractice,
                                          kLastStudiedVolume,
                                          std::string(kPlayCounterPrefix) + "[0-9]*",
                                          std::string(kStudyCounterPrefix) + "[0-9]*"};
  return owned;
}

}  // namespace keys

// The costume number stored under `key` (one of the four above); a number outside 1 to 6, from
// a hand-edited or older store, reads as the first-launch value. The store is left as it is.
int readCostume(engine::KeyValueStore& store, const char* key);

// Writes the starting values once, in one step: on a store where "awal" is already true it
// writes nothing, and a key that already holds a value keeps it.
void runFirstLaunchSetup(engine::KeyValueStore& store);
