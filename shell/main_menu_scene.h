// The scene the splash hands over to.
#pragma once

#include "engine/director.h"

engine::ScenePtr createMainMenuScene(engine::Director& director);
