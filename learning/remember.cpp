/*
 * Passes records from the screens to the director's history and turns a failed write into a log
 * line instead of an error for the caller. The practice clock gathers frame times while its screen
 * runs and hands over the sum once.
 */
#include "learning/remember.h"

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
  // A list with fewer than three parts gives a shorter name instead of reading past its end.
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

void answer(engine::Director& director, const engine::AnswerRecord& record) {
  logFailure(director, "an answer", director.history().recordAnswer(record));
}

void itemHeard(engine::Director& director, const engine::LessonItemRecord& record) {
  logFailure(director, "a lesson item", director.history().recordLessonItem(record));
}

void gameResult(engine::Director& director, const engine::GameResultRecord& record) {
  logFailure(director, "a game's result", director.history().recordGameResult(record));
}

void PracticeClock::start(engine::Node& screen) {
  // The callback holds a bare pointer to this clock, so the clock must live as long as the
  // screen's schedule; Learn1 keeps its clock as a member.
  screen.schedule([this](double dt) { seconds_ += dt; }, 0, "practice clock");
}

void PracticeClock::file(engine::Director& director) {
  // A second call, or a screen that left before any frame was counted, files nothing.
  if (filed_ || seconds_ <= 0) return;
  // Set before the write, so a failed write is not tried again. The whole time goes to the day on
  // which the screen leaves, even if it was opened before midnight.
  filed_ = true;
  logFailure(director, "the practice time",
             director.history().addPractice({practice::today(), activity_, seconds_}));
}

}  // namespace remember
