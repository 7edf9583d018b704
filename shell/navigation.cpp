#include "shell/navigation.h"

// Screens still to come: until game selection, the games and the progress report are part of
// the app, their ways in lead nowhere. Every other screen defines its own way in beside its class.

engine::ScenePtr gameSelectionScene(engine::Director&) {
  return nullptr;
}

engine::ScenePtr gameScene(engine::Director&, int) {
  return nullptr;
}

engine::ScenePtr progressReportScene(engine::Director&) {
  return nullptr;
}
