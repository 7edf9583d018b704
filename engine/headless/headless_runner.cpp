/*
 * Drives an application on a clock that moves only inside `wait`. Both `run` forms and `runLines`
 * pass their commands to `carryOut`, which calls the same methods a test can call directly, and
 * these hand touches, keys and text to the director. The services report to `events_`, which
 * stamps each line with `now_`. `launch` comes first: until it has set `app_`, `background` and
 * `foreground` do nothing.
 */
#include "engine/headless/headless_runner.h"

#include <cmath>

#include "engine/input.h"

namespace engine::headless {

// Members are built in the order the class declares them, so `events_` must stay ahead of the
// services that take it, and `services_` ahead of `director_`. The clock captures `this`, so the
// runner has to stay at its address. The run's own children clear `ownHistory_` on removal only
// when no outside history was given.
HeadlessRunner::HeadlessRunner(std::ostream& out, Size frameSize, KeyValueStore& store,
                               std::vector<std::string> assetRoots, Random& random,
                               History* history, EventLog::Keeping keeping, Children* children)
    : events_(
          out, [this] { return now_; }, keeping),
      assets_(std::move(assetRoots), events_),
      audio_(events_, assets_),
      host_(events_),
      links_(events_),
      store_(store, events_),
      history_(history ? *history : ownHistory_, events_),
      ownChildren_(history ? nullptr : &ownHistory_),
      services_{audio_,
                host_,
                links_,
                store_,
                assets_,
                random,
                events_,
                settings_,
                history_,
                nullptr,
                children ? children : &ownChildren_},
      director_(services_, frameSize) {
  director_.setObserver(&events_);
}

// The application is kept by pointer and must outlive its use here.
bool HeadlessRunner::launch(Application& app) {
  app_ = &app;
  return app.applicationDidFinishLaunching(director_);
}

// Runs the frames that fall due, then puts the clock at the end of the wait. The frame count
// carries over between waits: a wait of 0.01 s from the start runs no frame, and a second one,
// ending at 0.02, runs the frame due at 1/60. While the app is not animating no frame runs and the
// time simply passes; when it animates again, frames are counted from the moment this loop
// notices.
void HeadlessRunner::wait(double seconds) {
  const double end = now_ + seconds;
  while (!director_.hasEnded()) {
    if (director_.isAnimating() != wasAnimating_) {
      wasAnimating_ = director_.isAnimating();
      frameOrigin_ = now_;
      framesRun_ = 0;
    }
    if (!wasAnimating_) break;
    // Frame times are counted from the origin so that they never drift.
    const double next = frameOrigin_ + static_cast<double>(framesRun_ + 1) * kFrameTime;
    // The tolerance keeps a frame that rounding puts just past the end: 0.05 s from the start
    // takes in the frame at 3/60.
    if (next > end + 1e-9) break;
    now_ = next;
    ++framesRun_;
    director_.step(kFrameTime);
  }
  // That last frame may lie a hair beyond `end`, and the clock must not go back.
  now_ = std::max(now_, end);
}

// Both touches happen at the same time with no frame between them; whatever needs frames to show
// waits for the next `wait`.
void HeadlessRunner::tap(Vec2 point) {
  director_.touchBegan(point);
  director_.touchEnded(point);
}

std::vector<Widget*> HeadlessRunner::reachable(const std::string& pictureOrName) {
  Scene* scene = director_.runningScene();
  if (!scene || director_.inTransition() || director_.hasEnded()) return {};
  return reachableWidgets(*scene, pictureOrName, director_.visibleSize());
}

int HeadlessRunner::touchableCount(const std::string& pictureOrName) {
  return static_cast<int>(reachable(pictureOrName).size());
}

bool HeadlessRunner::tapNode(const std::string& pictureOrName, int n) {
  const auto found = reachable(pictureOrName);
  // Zero must be refused here, since it would pass the size test and index with -1.
  if (n < 1 || static_cast<std::size_t>(n) > found.size()) return false;
  tap(centreOf(*found[static_cast<std::size_t>(n - 1)]));
  return true;
}

void HeadlessRunner::key(int keyCode) {
  director_.keyReleased(keyCode);
}

bool HeadlessRunner::type(const std::string& text) {
  if (!director_.textInputWanted() || director_.inTransition()) return false;
  director_.textTyped(text);
  return true;
}

void HeadlessRunner::background() {
  if (app_) app_->applicationDidEnterBackground(director_);
}

void HeadlessRunner::foreground() {
  if (app_) app_->applicationWillEnterForeground(director_);
}

Result<void> HeadlessRunner::shot(const std::string& path) {
  if (!shotWriter_) {
    events_.write("shot: no renderer in this build");
    return Failure{"no renderer in this build"};
  }
  return shotWriter_(director_, services_.assets, path, events_);
}

void HeadlessRunner::quit() {
  director_.end();
}

Result<void> HeadlessRunner::carryOut(const Command& c) {
  switch (c.kind) {
    case Command::Kind::Wait:
      wait(c.seconds);
      break;
    case Command::Kind::TapAt:
      tap({c.x, c.y});
      break;
    case Command::Kind::TapNode:
      if (!tapNode(c.text, c.index))
        return Failure{"nothing touchable shows " + c.text +
                       (c.index > 1 ? " (number " + std::to_string(c.index) + ")" : "")};
      break;
    case Command::Kind::Key:
      key(c.keyCode);
      break;
    case Command::Kind::Text:
      if (!type(c.text)) return Failure{"nothing on the screen takes typing"};
      break;
    case Command::Kind::Background:
      background();
      break;
    case Command::Kind::Foreground:
      foreground();
      break;
    case Command::Kind::Shot:
      // The reason from `shot` is not passed on; it is already in the log.
      if (!shot(c.text)) return Failure{"could not write " + c.text};
      break;
    case Command::Kind::Quit:
      quit();
      break;
  }
  return {};
}

namespace {

Failure atLine(int line, const std::string& reason) {
  return Failure{"script line " + std::to_string(line) + ": " + reason};
}

}  // namespace

// A failed command returns before `quit`, so the app is left running. If the app ends by itself,
// the remaining commands are skipped and the run still succeeds.
Result<void> HeadlessRunner::run(const std::vector<Command>& script) {
  for (const Command& c : script) {
    if (director_.hasEnded()) break;
    if (auto done = carryOut(c); !done) return atLine(c.line, done.reason());
  }
  quit();
  return {};
}

Result<void> HeadlessRunner::run(std::istream& script) {
  int line = 0;
  while (!director_.hasEnded()) {
    const auto text = readLine(script);
    if (!text) break;
    const auto command = parseCommand(*text, ++line);
    // Only when the file changed after it was checked.
    if (!command) return atLine(line, command.reason());
    // A line without a command is skipped but has been counted, so reported numbers match the
    // script's lines.
    if (!command.value()) continue;
    if (auto done = carryOut(*command.value()); !done) return atLine(line, done.reason());
  }
  quit();
  return {};
}

void HeadlessRunner::runLines(std::istream& in) {
  int line = 0;
  while (!director_.hasEnded()) {
    const auto text = readLine(in);
    if (!text) break;
    const auto command = parseCommand(*text, ++line);
    if (!command) {
      events_.commandFailed(line, command.reason());
      continue;
    }
    // Such a line gets neither "done" nor "error", so a program must not wait for an answer to it.
    if (!command.value()) continue;
    // A `quit` is still answered with "done", because the loop looks at `hasEnded` only
    // afterwards.
    if (auto done = carryOut(*command.value()); !done)
      events_.commandFailed(line, done.reason());
    else
      events_.commandDone(line);
  }
  quit();
}

}  // namespace engine::headless
