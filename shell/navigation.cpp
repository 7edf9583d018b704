#include "shell/navigation.h"

// A screen still to come: until game selection is part of the app, its way in leads nowhere.
// Every other screen defines its own way in beside its class.

engine::ScenePtr gameSelectionScene(engine::Director&) {
  return nullptr;
}
