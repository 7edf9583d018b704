// Writing into the child's history from the screens: an item is named by the voices of its
// three syllables ("ba,ta,tsa"), a write that fails is one log line and the screen goes on,
// and a screen's practice time is counted frame by frame and filed under today as it passes.
#pragma once

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/history.h"
#include "engine/node.h"

namespace remember {

// The history's name of an item: its first three voice parts joined by commas.
std::string itemName(const std::vector<std::string>& voiceParts);
// The same, from the item's whole sound string.
std::string itemNameOfSound(const std::string& sound);

// Seconds since 1970 on the wall clock.
std::int64_t now();

// Each kept as the playing child's (director.child()), what the record says of the child aside.
void answer(engine::Director& director, engine::AnswerRecord record);
void itemHeard(engine::Director& director, engine::LessonItemRecord record);
void gameResult(engine::Director& director, engine::GameResultRecord record);

// The practice time of a screen. A frame counts as practice only while the child is there: in
// the minute after a touch or a key (wherever it went, the one that opened the screen
// included), or while the screen reads by itself (`setReading`). What is counted is filed under
// today at least every kWriteEvery seconds, so that a kill loses little, and once more when the
// screen leaves (`file`).
class PracticeClock {
 public:
  // A touch keeps the child counted as practising for this long.
  static constexpr double kAfterInput = 60;
  static constexpr double kWriteEvery = 30;

  explicit PracticeClock(engine::Activity activity) : activity_(activity) {}
  // Counts every frame of `screen` from the moment its scene runs.
  void start(engine::Node& screen, engine::Director& director);
  // Seconds the screen has run, practised or not.
  double seconds() const { return seconds_; }
  // Whether the screen goes on by itself (a lesson in automatic mode), every frame practice.
  void setReading(bool reading) { reading_ = reading; }
  // Files what is counted and not yet written, and stops counting.
  void file(engine::Director& director);

 private:
  void frame(engine::Director& director, double dt);
  void write(engine::Director& director);

  engine::Activity activity_;
  double seconds_ = 0;
  double sinceWrite_ = 0;
  double unwritten_ = 0;
  std::int64_t unwrittenSince_ = 0;  // wallClockMilliseconds of its first counted frame
  bool reading_ = false;
  bool failed_ = false;
  bool filed_ = false;
};

}  // namespace remember
