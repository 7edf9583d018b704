// One syllable of an item as the games show it: black, in the naskh font, and kept inside a
// cell of its own, `spacing` across (the distance to the next piece less a gap), so that the
// three pieces of an item read as three syllables and never run together into one word.
#pragma once

#include <string>

#include "engine/label.h"

engine::LabelPtr syllablePiece(const std::string& text, float fontSize, float spacing);
// The height of a piece's box at that font size: its letters never leave it.
float syllableCellHeight(float fontSize);
