// The screens the app can open on instead of the splash (--start SCREEN), by the class name
// the event log's "scene" lines use. For development and testing: each opens through its way
// in (shell/navigation.h) as another screen would open it.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/director.h"

using SceneFactory = std::function<engine::ScenePtr(engine::Director& director)>;

struct StartScreen {
  const char* name;
  // A newly built scene of the screen, or nullptr when the screen cannot open.
  SceneFactory open;
};

// Every screen the app can start on, in the order of the app's way through them; the games
// are those of the registry (play/game_registry.h).
std::span<const StartScreen> startScreens();
// The screen of that name, or nullptr.
const StartScreen* findStartScreen(const std::string& name);
// The names, separated by ", ": for the line that reports an unknown one.
std::string startScreenNames();
