/*
 * Builds a game's scene from its number through that game's `createScene`; an unknown number is
 * logged and gives `nullptr`, which a caller must test for.
 */
#include "play/play1.h"
#include "play/play2.h"
#include "play/play3.h"
#include "play/play4.h"
#include "shell/navigation.h"

engine::ScenePtr gameScene(engine::Director& director, int game) {
  switch (game) {
    case 1:
      return Play1::createScene(director);
    case 2:
      return Play2::createScene(director);
    case 3:
      return Play3::createScene(director);
    case 4:
      return Play4::createScene(director);
    default:
      director.log().printf("there is no game %i", game);
      return nullptr;
  }
}
