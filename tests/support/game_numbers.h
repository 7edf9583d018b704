// What each of the four games must be, written down once from what the games are meant to do,
// so that a test holds the registry to it instead of reading its expectations from the rows it
// checks. Tests of a reader that takes draw rules (the catalogue check) use these rules too:
// their messages then stay the same whatever games are added.
#pragma once

#include <array>

#include "learning/catalogue_validator.h"

namespace testing_support {

struct GameNumbers {
  int number;
  const char* name;
  const char* analyticsTitle;
  const char* playCounter;
  catalogue::DrawRule draw;
  // The game's own score (its points; the right answers of Play2 and Play3) that earns one,
  // two and three stars.
  int starScores[3];
  bool boxEnabled;
};

inline constexpr std::array<GameNumbers, 4> kFourGames{{
    {1, "Play1", "[PLAY] Tepat Cepat", "bermain1", {"Play1", 3, 0}, {10, 80, 150}, true},
    {2, "Play2", "[PLAY] Balon Udara", "bermain2", {"Play2", 3, 0}, {1, 8, 15}, true},
    {3, "Play3", "[PLAY] Gelembung Udara", "bermain3", {"Play3", 6, 3}, {1, 8, 15}, true},
    {4, "Play4", "[PLAY] Pecah Gelembung", "bermain4", {"Play4", 6, 0}, {10, 50, 100}, false},
}};

inline constexpr std::array<catalogue::DrawRule, 4> kFourGamesRules{
    {kFourGames[0].draw, kFourGames[1].draw, kFourGames[2].draw, kFourGames[3].draw}};

}  // namespace testing_support
