#include "shell/navigation.h"

// Screens still to come: until the progress report is part of the app, its way in leads
// nowhere. Every other screen defines its own way in beside its class.

engine::ScenePtr progressReportScene(engine::Director&) {
  return nullptr;
}
