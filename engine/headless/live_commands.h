// Line-mode commands given to a running app in real time, one at a time, as a test driver gives
// them to the game in a browser page: `tap game_2`, `key 6`, `wait 2`. Each is carried out at
// the next frame, in the order given, and answered in the event log with "done N" or
// "error N "WHY"", N counting the commands given since the app started, from 1. A `wait`
// holds the commands after it until its time has passed on the app's own clock.
#pragma once

#include <deque>
#include <string>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/headless/event_log.h"
#include "engine/headless/script.h"

namespace engine::headless {

class LiveCommands {
 public:
  LiveCommands(Director& director, Application& app, EventLog& log)
      : director_(director), app_(app), log_(log) {}

  // Takes one command line; it is carried out by a later `runDue`.
  void give(const std::string& line);
  // Carries out the commands that are due at `now` (seconds on the app's clock).
  void runDue(double now);

 private:
  struct Given {
    int number = 0;
    std::string line;
  };
  // Carries out one command; false when it could not be, with `why` said.
  bool carryOut(const Command& command, double now, std::string& why);

  Director& director_;
  Application& app_;
  EventLog& log_;
  std::deque<Given> given_;
  int count_ = 0;
  double waitingUntil_ = -1;  // while a wait runs: when it ends
  int waitingNumber_ = 0;
};

}  // namespace engine::headless
