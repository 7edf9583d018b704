// Where the game selection puts its boxes in the white panel. Up to four games stand in two
// rows of two, a little smaller than their picture so that both rows stand clear of the
// panel's rim; more are laid out in the grid of rows and columns that lets the boxes stay
// largest, shrunk to fit their cells, the last row centred.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/geometry.h"

struct BoxPlace {
  engine::Vec2 position;  // the box's centre, in the panel's own coordinates
  float scale;
};

// The places of `count` boxes of size `box`, in the order of the games, in a panel of size
// `panel`.
std::vector<BoxPlace> gameBoxPlaces(std::size_t count, engine::Size panel, engine::Size box);
