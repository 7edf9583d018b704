#include "play/play1.h"
#include "play/play2.h"
#include "play/play3.h"
#include "shell/navigation.h"

engine::ScenePtr gameScene(engine::Director& director, int game) {
  switch (game) {
    case 1:
      return Play1::createScene(director);
    case 2:
      return Play2::createScene(director);
    case 3:
      return Play3::createScene(director);
    default:
      director.log().printf("Play%i is not in the app yet", game);
      return nullptr;
  }
}
