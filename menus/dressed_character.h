// The boy (character 1) or the girl (character 2) of the main menu, standing in the costumes
// the costume room dressed them in, as one picture with its costume pieces on it.
#pragma once

#include "engine/children.h"
#include "engine/director.h"
#include "engine/sprite.h"

// In the costumes stored for the child who plays now.
engine::SpritePtr dressedCharacter(engine::Assets& assets, engine::KeyValueStore& store,
                                   int character);

// In the costumes stored for `child`, who need not be the one who plays: the store answers for
// the child who plays, so the director plays as `child` while the costumes are read.
engine::SpritePtr dressedCharacterOf(engine::Director& director, const engine::Child& child);
