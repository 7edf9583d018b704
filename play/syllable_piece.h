// One syllable of an item as the games show it: black, in the naskh font, and kept inside a
// cell of its own, `spacing` across (the distance to the next piece less a gap), so that the
// three pieces of an item read as three syllables and never run together into one word.
//
// A joined row (letters written together, learning/joined_row.h) is the one exception: its
// pieces meet as the word they are, each shaped by its joiners, around the middle piece's
// place and within the three cells.
#pragma once

#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/label_row.h"

engine::LabelPtr syllablePiece(const std::string& text, float fontSize, float spacing);
// The height of a piece's box at that font size: its letters never leave it.
float syllableCellHeight(float fontSize);

// Lays out the pieces of one item, placed apart on `holder` (their parent); call
// `arrangeSyllables` whenever their texts change.
engine::LabelRowPtr syllableRow(engine::Node& holder, std::vector<engine::LabelPtr> pieces);
// Apart in their cells, or, for a joined row, meeting as one word.
void arrangeSyllables(engine::LabelRow& row, float fontSize, float spacing);
