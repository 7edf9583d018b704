#include "play/game_table.h"

#include <array>

#include "play/draw_rules.h"

namespace {

constexpr ScoreLabelStyle kPoetsenLabel{"fonts/PoetsenOne-Regular.otf", 60, false, 415, 350};
constexpr ScoreLabelStyle kDoctorSoosLabel{"fonts/Doctor Soos Bold 2.1.ttf", 70, true, 60, 360};
constexpr const char* kTouchSound = "sound/touch.mp3";

const BackPolicy kBackKeysHandled{.keys = {engine::kKeyBack, engine::kKeyBackspace},
                                  .marksKeyHandled = true};

// clang-format off
const std::array<GameRow, 4> kRows{{
    {1, "[PLAY] Tepat Cepat", kGameDrawRules[0], false, {1, 1, {10, 80, 150}}, kPoetsenLabel,
     kClickSound, {}},
    {2, "[PLAY] Balon Udara", kGameDrawRules[1], false, {10, 10, {1, 80, 150}}, kDoctorSoosLabel,
     kClickSound, kBackKeysHandled},
    // The floating-bubble game counts its right pops: its stars go by the count, its panel
    // shows the count times 10.
    {3, "[PLAY] Gelembung Udara", kGameDrawRules[2], true, {1, 10, {1, 8, 15}}, kDoctorSoosLabel,
     kClickSound, kBackKeysHandled},
    // The bubble-grid game presses its back control for the Back key too.
    {4, "[PLAY] Pecah Gelembung", kGameDrawRules[3], false, {1, 1, {10, 50, 100}},
     kDoctorSoosLabel, kTouchSound, {.pressForKey = true}},
}};
// clang-format on

}  // namespace

const GameRow& gameRow(int number) {
  return kRows.at(static_cast<std::size_t>(number - 1));
}
