// The games, one row each. A row owns everything that names its game: the number of its box
// and of its play counter, its class name, its analytics title, how its scene is built, what it
// draws from the catalogue, its selection box, and how it differs in the frame the games share.
// Every place that lists the games reads them here: the game selection, --start, the catalogue
// check, the progress report, the asset generator's box pictures and the tests.
//
// Adding a game: its class on the shared frame (play/game_screen.h) and its row in
// play/game_registry.cpp; tools/new-game writes both.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "engine/director.h"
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

// The Back key leaves every game; these say what else does and how it shows.
struct GameBackKeys {
  bool backspaceToo = false;     // Backspace leaves as well
  bool marksKeyHandled = false;  // no other listener sees the key
  bool pressForKey = false;      // the back control pulses for a key as for a touch
};

// The game's box on the game selection: its picture, drawn inside the common box frame, and
// whether a touch on it starts the game.
struct GameBox {
  const char* picture;
  bool enabled;
};

struct GameRow;
// A new scene of the row's game; nullptr, after logging why, when it cannot open.
using GameFactory = engine::ScenePtr (*)(engine::Director& director, const GameRow& row);

struct GameRow {
  // The box `game_<number>` and the play counter "bermain<number>".
  int number;
  // The game's class, as the event log's scene lines and --start name it.
  const char* name;
  const char* analyticsTitle;  // reported to the host on entry
  GameBox box;
  // What it draws; the rule carries the game's name into the catalogue check's messages.
  catalogue::DrawRule draw;
  // The floating-bubble game alone logs the item count of the variant it draws from.
  bool logsItemCount;
  ScoreRule score;
  ScoreLabelStyle scoreLabel;
  const char* clickSound;  // back control, menu and replay
  GameBackKeys back;
  // Filled from the game's class by the registry: how its scene is built, and how many
  // answers its playfield reads from each question.
  GameFactory open = nullptr;
  std::size_t answersRead = 0;

  // "bermain<number>".
  std::string playCounterKey() const;
  BackPolicy backPolicy() const;
};

// Every game, in the order of the selection's boxes.
std::span<const GameRow> games();
// The game of that number, or nullptr.
const GameRow* findGame(int number);
// The games' draw rules, in the same order: what the catalogue must offer them.
std::span<const catalogue::DrawRule> gameDrawRules();
