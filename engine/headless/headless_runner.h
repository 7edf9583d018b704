// The app on a virtual clock: frames of exactly 1/60 s while the app is in the foreground,
// recorded audio, host, links and store, and every effect written to the event log. Drives
// the app from a script, from standard input one line at a time, or from a test one call at
// a time.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/headless/event_log.h"
#include "engine/headless/memory_children.h"
#include "engine/headless/memory_history.h"
#include "engine/headless/recording_history.h"
#include "engine/headless/recording_services.h"
#include "engine/headless/script.h"

namespace engine::headless {

// Writes the current frame as a PNG; on failure it has logged why.
using ShotWriter = std::function<Result<void>(Director& director, Assets& assets,
                                              const std::string& path, Log& log)>;

class HeadlessRunner {
 public:
  static constexpr double kFrameTime = 1.0 / 60;

  // The assets are looked up in `assetRoots`, in order; missing ones are logged as events,
  // which are kept in `events()` as `keeping` says. Without a `history` the run keeps one in
  // memory, and without `children` it knows them in memory, beginning with child 1.
  HeadlessRunner(std::ostream& out, Size frameSize, KeyValueStore& store,
                 std::vector<std::string> assetRoots, Random& random, History* history = nullptr,
                 EventLog::Keeping keeping = EventLog::Keeping::Everything,
                 Children* children = nullptr);

  Director& director() { return director_; }
  EventLog& events() { return events_; }
  const EventLog& events() const { return events_; }
  Assets& assets() { return assets_; }
  Settings& settings() { return settings_; }
  Services& services() { return services_; }
  void setShotWriter(ShotWriter writer) { shotWriter_ = std::move(writer); }
  void setProgressTransfer(ProgressTransfer& transfer) {
    director_.services().transfer = &transfer;
  }

  // The script's time: seconds since the run started, also while in the background.
  double now() const { return now_; }

  // False when the app did not launch.
  bool launch(Application& app);
  void wait(double seconds);
  void tap(Vec2 point);
  // Touches the centre of the n-th (1-based) node, from the top, that shows the picture or has
  // the name `pictureOrName`, whose centre is inside the visible area, and that a touch at its
  // centre would reach. False when there is no such node.
  bool tapNode(const std::string& pictureOrName, int n = 1);
  // How many such nodes a touch could reach now.
  int touchableCount(const std::string& pictureOrName);
  void key(int keyCode);
  // Types `text` into the field that asked for the keyboard; false when none asks.
  bool type(const std::string& text);
  void background();
  void foreground();
  Result<void> shot(const std::string& path);
  // Ends the app if it still runs.
  void quit();

  // Carries out one command, or says why it could not.
  Result<void> carryOut(const Command& command);
  // Runs the commands and ends the app; stops at the first that cannot be carried out, with
  // "script line LINE: REASON".
  Result<void> run(const std::vector<Command>& script);
  // The same, reading the commands from `script` one line at a time, holding none of them: the
  // script should have passed checkScript, so that a bad line stops it before it starts.
  Result<void> run(std::istream& script);
  // Reads commands from `in` one line at a time and carries each out as soon as it has
  // arrived, so that a program can read the log and decide what to send next. After each
  // command the log gets "done LINE", or "error LINE "REASON"" when the line is not a command
  // or could not be carried out, and the run goes on. Ends at the end of the input, or when
  // the app ends (`quit`).
  void runLines(std::istream& in);

 private:
  std::vector<Widget*> reachable(const std::string& pictureOrName);

  double now_ = 0;
  double frameOrigin_ = 0;       // when frames last (re)started
  std::uint64_t framesRun_ = 0;  // frames since then
  bool wasAnimating_ = true;

  EventLog events_;
  Assets assets_;
  RecordingAudio audio_;
  RecordingHost host_;
  RecordingLinks links_;
  RecordingStore store_;
  MemoryHistory ownHistory_;
  RecordingHistory history_;
  MemoryChildren ownChildren_;
  Settings settings_;
  Services services_;
  Director director_;
  Application* app_ = nullptr;
  ShotWriter shotWriter_;
};

}  // namespace engine::headless
