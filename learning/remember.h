// Writing into the child's history from the screens: an item is named by the voices of its
// three syllables ("ba,ta,tsa"), a write that fails is one log line and the screen goes on,
// and a screen's practice time is counted frame by frame and filed under today when it leaves.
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

void answer(engine::Director& director, const engine::AnswerRecord& record);
void itemHeard(engine::Director& director, const engine::LessonItemRecord& record);
void gameResult(engine::Director& director, const engine::GameResultRecord& record);

// The time a screen runs on the frame clock, filed under today's practice once, when the
// screen leaves (`file`).
class PracticeClock {
 public:
  explicit PracticeClock(engine::Activity activity) : activity_(activity) {}
  // Counts every frame of `screen` from the moment its scene runs.
  void start(engine::Node& screen);
  double seconds() const { return seconds_; }
  void file(engine::Director& director);

 private:
  engine::Activity activity_;
  double seconds_ = 0;
  bool filed_ = false;
};

}  // namespace remember
