// A child's name written on one line: Latin letters in the app's round face, Arabic in the
// naskh face, joined and right to left. A name of both is set as runs of each script, side by
// side in reading order (the order of its first letter's script). The line is drawn smaller,
// never cut, when it would leave its room.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/node.h"

// A node centred on its position, `room` in size, holding the name.
engine::NodePtr nameLine(const std::string& name, float size, engine::Color4B ink,
                         engine::Size room);
