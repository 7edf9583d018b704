// The headless event log: one line per observable effect, "TIME KIND FIELDS", with the time
// in seconds since the run started (three decimals). Lines are flushed as they are written;
// tests may also keep them in memory, the program keeps none. Bytes below 0x20 and 0x7f are
// written as \xNN, so that no line breaks in two and no terminal control sequence reaches
// whoever reads the log. It is also the run's platform log ("log" lines) and hears the
// director's scene, frame-loop and quit reports, and a line-by-line script's done and error
// reports.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"

namespace engine::headless {

struct Event {
  double time = 0;
  std::string kind;
  std::string fields;
  std::string line() const;
};

// A string in double quotes, with quotes and backslashes escaped.
std::string quoted(const std::string& text);
// The text with every byte below 0x20, 0x7f and every byte that is not part of well-formed
// UTF-8 written as \xNN, so that a line of the log is always valid text.
std::string printable(const std::string& text);
// A number with at least one decimal: 1.0, 0.5, -0.25.
std::string decimal(double value);

class EventLog : public Log, public DirectorObserver {
 public:
  // Whether the lines written are also kept in `events()`.
  enum class Keeping { Everything, Nothing };

  EventLog(std::ostream& out, std::function<double()> clock, Keeping keeping = Keeping::Everything);

  void add(const std::string& kind, const std::string& fields);
  // The events written so far, when they are kept.
  const std::vector<Event>& events() const { return events_; }

  // Line-by-line scripts: the command on script line `line` has been carried out, or could
  // not be ("done LINE", "error LINE "REASON"").
  void commandDone(int line);
  void commandFailed(int line, const std::string& reason);

  // Log
  void write(const std::string& line) override;
  // DirectorObserver
  void sceneStarted(const std::string& screen, const Transition& transition) override;
  void waitStarted(const std::string& screen, const std::vector<std::string>& parts) override;
  void frameLoopChanged(bool running) override;
  void ended() override;

 private:
  std::ostream& out_;
  std::function<double()> clock_;
  Keeping keeping_;
  std::vector<Event> events_;
};

}  // namespace engine::headless
