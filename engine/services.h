// Everything a screen needs from outside the scene graph, built once by the program or by a
// test and handed to the director.
#pragma once

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/children.h"
#include "engine/history.h"
#include "engine/host.h"
#include "engine/log.h"
#include "engine/progress_transfer.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/store.h"

namespace engine {

struct Services {
  Audio& audio;
  HostBridge& host;
  LinkOpener& links;
  KeyValueStore& store;
  Assets& assets;
  Random& random;
  Log& log;
  Settings& settings;
  History& history;
  Children& children;
  // Null where the progress cannot move to another device.
  ProgressTransfer* transfer = nullptr;
};

}  // namespace engine
