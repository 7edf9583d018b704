// Drawing a question from the catalogue: K different items of one variant of one page, and
// which of them the voice reads. Every game draws through `loadData` here, each with the
// rule of its row; every draw is one closed-range uniform draw on the shared random engine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/value.h"
#include "learning/mastery.h"
#include "play/game_registry.h"

// What a game shows and asks: position j of the lists is answer slot j.
struct Question {
  std::vector<int> answers;  // content indices of the items offered, all different
  int questionSlot = 0;      // the slot of the item read
  int correctItem = 0;       // answers[questionSlot]
  std::vector<std::array<std::string, 3>> pictures;  // the syllable texts of each slot
  std::vector<std::string> sounds;                   // the "sound" string of each slot
  std::vector<std::string> voiceParts;               // the item read, cut at its commas
  std::size_t page = 0, variant = 0;                 // where the items were drawn
  int volume = engine::kFirstVolume;                 // whose pages they were drawn from

  // "sound/juz<volume>/" + voice part 3 + ".mp3": the whole item read.
  std::string voiceFile() const;
};

// The catalogue as a game reads it once: the tree, the volume the game draws from and the
// pages of it it can draw from.
struct GameCatalogue {
  engine::Value root;
  std::vector<std::size_t> pages;  // ascending; never empty
  // How often each page is drawn against the others, beside `pages`; empty: all alike.
  std::vector<int> pageWeights;
  int volume = engine::kFirstVolume;  // 1-based
};

// The weights of the catalogue's pages for practice that follows the child: 1, plus 2 for
// each of a page's readings being learnt, plus 1 for each reading not met yet. `progress` is
// the child's on the catalogue's volume.
std::vector<int> smartPageWeights(const GameCatalogue& catalogue,
                                  const mastery::Progress& progress);

// Reads the catalogue for the game of `row`, on the volume the games draw from; with "Latihan
// pintar" on, its pages are weighted by what the child knows of that volume. Nothing, after
// logging why, when the catalogue cannot be read or no page offers enough complete items.
std::optional<GameCatalogue> openGameCatalogue(engine::Director& director, const GameRow& row);

// An item asked once more: the page and variant it was drawn from, and its content index.
struct ItemAgain {
  std::size_t page, variant;
  int item;
};

// Draws a new question into `question`, logging each step as the games always have. With
// `again`, the question reads that item: its page and variant are not drawn, its slot is, and
// the other answers are drawn as always among the rest of the variant's items.
void loadData(const GameCatalogue& catalogue, const GameRow& row, engine::Director& director,
              Question& question, const ItemAgain* again = nullptr);
