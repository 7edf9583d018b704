// How the four games differ in the frame they share: one row per game, read by GameScreen.
#pragma once

#include "engine/geometry.h"
#include "learning/catalogue_validator.h"
#include "shell/screen.h"

// How a game's score turns into stars and into the number its result panel shows.
struct ScoreRule {
  // The stars go by the game's score times `starFactor`; the panel shows it times `shownFactor`.
  int starFactor, shownFactor;
  int thresholds[3];  // for one, two and three stars
};

// The result panel's score label: its font and size, and its place in the panel, x from the
// panel's left edge (or from its middle when `xFromMiddle`), y below its top edge.
struct ScoreLabelStyle {
  const char* font;
  float size;
  bool xFromMiddle;
  float x, belowTop;
};

struct GameRow {
  // 1 to 4: the scene `Play<number>` and its play counter "bermain<number>".
  int number;
  const char* screenName;  // reported to the host on entry
  catalogue::DrawRule draw;
  // Play3 alone logs the item count of the variant it draws from.
  bool logsItemCount;
  ScoreRule score;
  ScoreLabelStyle scoreLabel;
  const char* clickSound;  // back control, menu and replay
  BackPolicy back;
};

// The row of game `number` (1 to 4).
const GameRow& gameRow(int number);
