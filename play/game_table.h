// How the four games differ in the frame they share: one row per game, read by GameScreen.
#pragma once

#include "engine/geometry.h"
#include "learning/catalogue_validator.h"
#include "shell/screen.h"

struct GameRow {
  // 1 to 4: the scene `Play<number>` and its play counter "bermain<number>".
  int number;
  const char* screenName;  // reported to the host on entry
  catalogue::DrawRule draw;
  // Play3 alone logs the item count of the variant it draws from.
  bool logsItemCount;
  // The score that decides the stars is the game's score times `starFactor`; the result panel
  // shows the game's score times `shownFactor`.
  int starFactor, shownFactor;
  int thresholds[3];  // for one, two and three stars
  // The score label: its font, size, and place in the result panel, x from the panel's left
  // edge (or from its middle when `xFromMiddle`), y below its top edge.
  const char* scoreFont;
  float scoreSize;
  bool xFromMiddle;
  float scoreX, scoreBelowTop;
  const char* clickSound;  // back control, menu and replay
  BackPolicy back;
};

// The row of game `number` (1 to 4).
const GameRow& gameRow(int number);
