#include "shell/navigation.h"

// Screens still to come. Each screen's own file defines its way in; until it does, these
// stand for it.
#define PENDING_SCREEN __attribute__((weak))

PENDING_SCREEN engine::ScenePtr mainMenuScene(engine::Director&) {
  return nullptr;
}
PENDING_SCREEN engine::ScenePtr chapterSelectionScene(engine::Director&, int) {
  return nullptr;
}
PENDING_SCREEN engine::ScenePtr lessonScene(engine::Director&, int) {
  return nullptr;
}
PENDING_SCREEN engine::ScenePtr gameSelectionScene(engine::Director&) {
  return nullptr;
}
PENDING_SCREEN engine::ScenePtr parentGateScene(engine::Director&) {
  return nullptr;
}
PENDING_SCREEN engine::ScenePtr settingsScene(engine::Director&) {
  return nullptr;
}
PENDING_SCREEN engine::ScenePtr creditsScene(engine::Director&) {
  return nullptr;
}
PENDING_SCREEN engine::ScenePtr moreGamesScene(engine::Director&) {
  return nullptr;
}
PENDING_SCREEN engine::ScenePtr progressReportScene(engine::Director&) {
  return nullptr;
}
PENDING_SCREEN engine::ScenePtr costumeRoomScene(engine::Director&, int) {
  return nullptr;
}
