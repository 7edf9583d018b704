// How a game shows the right answer after a wrong one: a green glow around the answer that
// should have been chosen, pulsing while the feedback of the wrong answer runs. A glow is a
// picture of its own on the game's layer, added just before the answers so that it shines
// around an answer and never over its syllables; it follows its answer as it moves and grows.
// The games build their glows once, hidden, and hand them to the game frame as feedback
// pictures, so that none is left when the result panel comes in.
//
// The touched answer of a wrong answer stays where it is, marked the same way in every game:
// its syllables turn red and a red cross sits on it beside them. The cross is the answer's own
// child, so it moves with the answer and an answer drawn over this one covers it too: a mark
// never covers another answer.
#pragma once

#include "engine/assets.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace answer_marks {

// A rounded card's glow, a round one for balloons and rising bubbles, and a wide one for the
// bubble grid's.
inline constexpr const char* kCardGlow = "bermain/sinar_kotak.png";
inline constexpr const char* kRoundGlow = "bermain/sinar_bulat.png";
inline constexpr const char* kWideGlow = "bermain/sinar_lebar.png";

engine::SpritePtr makeGlow(engine::Assets& assets, const char* picture);
// Shows `glow` around `body`, a rectangle of `answer`'s own content (its whole picture when
// empty), until `hideGlow`, or for `seconds` when more than 0. The glow goes as soon as its
// answer leaves the screen or is popped.
void glowAround(engine::Sprite& glow, engine::Node& answer, engine::Rect body = {},
                double seconds = 0);
void hideGlow(engine::Sprite& glow);

inline constexpr const char* kWrongMark = "bermain/j_false.png";
// The cross is as large on every answer: 60 across.
inline constexpr float kWrongMarkScale = 0.7f;
// Marks `answer` wrong: red syllables, and the cross centred on `at` (in the answer's own
// coordinates). The place is the game's: where its answer has room beside the syllables.
void markWrong(engine::Assets& assets, engine::Node& answer, engine::Vec2 at);
// Black syllables again and no cross: the answer shows a new item.
void clearWrongMark(engine::Node& answer);

}  // namespace answer_marks
