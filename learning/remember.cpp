/*
 * Turns screen events into rows of the director's history, stamping the playing child on each and
 * logging failed writes instead of raising them. PracticeClock runs from the screen's schedule:
 * each frame adds its practised seconds to an unwritten sum, which is written periodically and a
 * last time by file, after which frames count no more practice.
 */
#include "learning/remember.h"

#include <algorithm>
#include <ctime>

#include "learning/catalogue.h"
#include "learning/practice_days.h"

namespace remember {

namespace {

// The syllables of an item; its fourth voice part is the whole item.
constexpr std::size_t kSyllables = 3;

void logFailure(engine::Director& director, const char* what, const engine::Result<void>& done) {
  if (!done) director.log().printf("history: %s not kept (%s)", what, done.reason().c_str());
}

}  // namespace

std::string itemName(const std::vector<std::string>& voiceParts) {
  std::string name;
  // Four parts ba, ta, tsa, x give "ba,ta,tsa"; fewer parts are all joined, and none gives an
  // empty name.
  for (std::size_t i = 0; i < std::min(kSyllables, voiceParts.size()); ++i)
    name += (i ? "," : "") + voiceParts[i];
  return name;
}

std::string itemNameOfSound(const std::string& sound) {
  return itemName(catalogue::voiceParts(sound));
}

std::int64_t now() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

// Each row is the playing child's, whatever the screen filled in.
void answer(engine::Director& director, engine::AnswerRecord record) {
  record.child = director.child();
  logFailure(director, "an answer", director.history().recordAnswer(record));
}

void itemHeard(engine::Director& director, engine::LessonItemRecord record) {
  record.child = director.child();
  logFailure(director, "a lesson item", director.history().recordLessonItem(record));
}

void gameResult(engine::Director& director, engine::GameResultRecord record) {
  record.child = director.child();
  logFailure(director, "a game's result", director.history().recordGameResult(record));
}

void PracticeClock::start(engine::Node& screen, engine::Director& director) {
  // The callback keeps `this` and a reference to the director, so both must live as long as it can
  // fire.
  screen.schedule([this, &director](double dt) { frame(director, dt); }, 0, "practice clock");
}

void PracticeClock::frame(engine::Director& director, double dt) {
  seconds_ += dt;
  if (filed_) return;
  // This frame runs from `end - dt` to `end` on the director's clock.
  const double end = director.time();
  double counted = 0;
  if (reading_) {
    counted = dt;
  } else if (const auto input = director.lastInputAt()) {
    // Only the part of the frame inside the input's minute counts: input at 40, a frame from 99.5
    // to 100.5, gives 0.5 s.
    counted = std::clamp(std::min(end, *input + kAfterInput) - (end - dt), 0.0, dt);
  }
  if (counted > 0) {
    // Stamped only when the sum starts from zero, so a failed write keeps its first start time.
    if (unwritten_ <= 0) unwrittenSince_ = engine::wallClockMilliseconds();
    unwritten_ += counted;
  }
  sinceWrite_ += dt;
  if (sinceWrite_ >= kWriteEvery) write(director);
}

void PracticeClock::write(engine::Director& director) {
  // Reset even if the write fails, so the next try comes after kWriteEvery, not on the next frame.
  sinceWrite_ = 0;
  if (unwritten_ <= 0) return;
  const auto written = director.history().addPractice(
      {practice::today(), activity_, unwritten_, director.child()}, unwrittenSince_);
  // Kept for the next write when this one failed; said once a screen.
  if (written) {
    unwritten_ = 0;
  } else if (!failed_) {
    failed_ = true;
    logFailure(director, "the practice time", written);
  }
}

void PracticeClock::file(engine::Director& director) {
  if (filed_) return;
  write(director);
  filed_ = true;
}

}  // namespace remember
