#include "play/play1.h"
#include "play/play4.h"
#include "shell/navigation.h"

engine::ScenePtr gameScene(engine::Director& director, int game) {
  switch (game) {
    case 1:
      return Play1::createScene(director);
    case 4:
      return Play4::createScene(director);
    default:
      director.log().printf("Play%i is not in the app yet", game);
      return nullptr;
  }
}
