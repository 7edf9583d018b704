/*
 * Queues numbered command lines and carries them out when `runDue` is called with the current
 * time. One call works through the queue in order until it is empty or a wait sets
 * `waitingUntil_`, which then holds the rest back. Each line taken from the queue is answered
 * once, a wait only when it is over.
 */
#include "engine/headless/live_commands.h"

#include "engine/input.h"

namespace engine::headless {

// The number is given on arrival, and blank lines count too.
void LiveCommands::give(const std::string& line) {
  given_.push_back({++count_, line});
}

void LiveCommands::runDue(double now) {
  // A negative value means that no wait runs. A wait of 2 begun at 10 ends at 12: a call at 11.9
  // returns, and one at 12.1 answers it and goes on with the queue, where a further wait counts
  // from 12.1.
  if (waitingUntil_ >= 0) {
    if (now < waitingUntil_) return;
    waitingUntil_ = -1;
    log_.commandDone(waitingNumber_);
  }
  while (!given_.empty() && waitingUntil_ < 0) {
    const Given next = given_.front();
    given_.pop_front();
    const auto command = parseCommand(next.line, next.number);
    if (!command) {
      log_.commandFailed(next.number, command.reason());
      continue;
    }
    if (!command.value()) {
      log_.commandDone(next.number);  // a blank line or a comment: nothing to do
      continue;
    }
    std::string why;
    // A wait that has just begun leaves `waitingUntil_` set and so gets no answer yet.
    if (!carryOut(*command.value(), now, why))
      log_.commandFailed(next.number, why);
    else if (waitingUntil_ < 0)
      log_.commandDone(next.number);
  }
}

bool LiveCommands::carryOut(const Command& c, double now, std::string& why) {
  switch (c.kind) {
    case Command::Kind::Wait:
      // Even a wait of 0 is answered only by the next `runDue`.
      waitingUntil_ = now + c.seconds;
      waitingNumber_ = c.line;
      return true;
    case Command::Kind::TapAt:
      director_.touchBegan({c.x, c.y});
      director_.touchEnded({c.x, c.y});
      return true;
    case Command::Kind::TapNode: {
      Scene* scene = director_.runningScene();
      // During a transition nothing counts as touchable, so the command fails instead of waiting.
      const auto found = scene && !director_.inTransition()
                             ? reachableWidgets(*scene, c.text, director_.visibleSize())
                             : std::vector<Widget*>{};
      if (c.index < 1 || static_cast<std::size_t>(c.index) > found.size()) {
        why = "nothing touchable shows " + c.text;
        return false;
      }
      const Vec2 centre = centreOf(*found[static_cast<std::size_t>(c.index - 1)]);
      director_.touchBegan(centre);
      director_.touchEnded(centre);
      return true;
    }
    case Command::Kind::Key:
      director_.keyReleased(c.keyCode);
      return true;
    case Command::Kind::Text:
      if (!director_.textInputWanted() || director_.inTransition()) {
        why = "nothing on the screen takes typing";
        return false;
      }
      director_.textTyped(c.text);
      return true;
    case Command::Kind::Background:
      app_.applicationDidEnterBackground(director_);
      return true;
    case Command::Kind::Foreground:
      app_.applicationWillEnterForeground(director_);
      return true;
    case Command::Kind::Shot:
      why = "the page takes no shots: the browser's own screenshot shows the same";
      return false;
    case Command::Kind::Quit:
      director_.end();
      return true;
  }
  return true;
}

}  // namespace engine::headless
