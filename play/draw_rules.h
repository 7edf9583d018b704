// What each of the four games draws from the catalogue: how many items it offers at once and
// how many of the last pages it never uses. The catalogue checks learn the games' needs here.
#pragma once

#include <array>

#include "learning/catalogue_validator.h"

inline constexpr std::array<catalogue::DrawRule, 4> kGameDrawRules{{
    {"Play1", 3, 0},
    {"Play2", 3, 0},
    // The floating-bubble game draws only from the pages before the last three.
    {"Play3", 6, 3},
    {"Play4", 6, 0},
}};
