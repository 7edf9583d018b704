// The registry's row of a game the test names by its number; the test stops at once when the
// registry has no such game.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "play/game_registry.h"

namespace testing_support {

inline const GameRow& registeredGame(int number) {
  const GameRow* row = findGame(number);
  if (!row) {
    ADD_FAILURE() << "the registry has no game " << number;
    std::abort();
  }
  return *row;
}

}  // namespace testing_support
