// What the child did, remembered beside the settings: every answer a game judged, every lesson
// item heard, how each game ended, and the time spent in lessons and in games each day. Every row
// belongs to a child (1 until there are profiles), so that several children can be told apart
// without moving the rows. A write is durable when it returns, as the settings are, or held in
// memory until the file can take it, and says which.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "engine/store.h"

namespace engine {

// The only child until profiles come.
inline constexpr int kFirstChild = 1;
// The volume (1-based) a row came from when nothing says otherwise: every row written before
// the history knew volumes was of volume 1, the only one there was.
inline constexpr int kFirstVolume = 1;

// One touch a game judged right or wrong. An item is named by its syllables' voice names, in
// reading order, joined by commas ("ba,ta,tsa").
struct AnswerRecord {
  std::int64_t when = 0;  // seconds since 1970, on the wall clock
  int game = 0;           // the game's number
  std::string asked;
  std::string chosen;
  bool right = false;
  double seconds = 0;  // since the question was asked
  int child = kFirstChild;
  int volume = kFirstVolume;  // the volume the item was drawn from

  bool operator==(const AnswerRecord&) const = default;
};

// An answer as it is read out of the history: valid only during the call that hands it over.
struct AnswerView {
  std::string_view asked;
  std::string_view chosen;
  bool right = false;
  int volume = kFirstVolume;
};
using AnswerVisitor = std::function<void(const AnswerView&)>;

// One item read aloud in a lesson, touched or in automatic mode.
struct LessonItemRecord {
  std::int64_t when = 0;
  int page = 0;  // 0-based page of its volume
  std::string item;
  bool automatic = false;
  int child = kFirstChild;
  int volume = kFirstVolume;

  bool operator==(const LessonItemRecord&) const = default;
};

// How a game ended: the score its result panel showed and the stars it gave.
struct GameResultRecord {
  std::int64_t when = 0;
  int game = 0;
  int score = 0;
  int stars = 0;
  int child = kFirstChild;

  bool operator==(const GameResultRecord&) const = default;
};

enum class Activity { Lesson, Game };

// Time spent on one activity on one day ("2026-12-25", the local calendar).
struct PracticeDay {
  std::string day;
  Activity activity = Activity::Lesson;
  double seconds = 0;
  int child = kFirstChild;

  bool operator==(const PracticeDay&) const = default;
};

// Milliseconds since 1970 on the wall clock: when practice time began to gather, when a history
// was cleared.
inline std::int64_t wallClockMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Of `seconds` gathered on the wall clock from `since` to `until` (milliseconds), the part a
// history cleared at `clearedAt` still counts: all of it when the clear came before, at most
// the time since the clear when it came after `since`.
inline double secondsAfterClear(double seconds, std::int64_t since, std::int64_t until,
                                std::optional<std::int64_t> clearedAt) {
  if (!clearedAt || *clearedAt <= since) return seconds;
  return std::clamp(static_cast<double>(until - *clearedAt) / 1000, 0.0, seconds);
}

class History {
 public:
  virtual ~History() = default;

  virtual Result<void> recordAnswer(const AnswerRecord& answer) = 0;
  virtual Result<void> recordLessonItem(const LessonItemRecord& item) = 0;
  virtual Result<void> recordGameResult(const GameResultRecord& result) = 0;
  // Adds `practice.seconds` to what that child spent on that activity that day. `since` is when
  // they began to gather (wallClockMilliseconds): should the history have been cleared since,
  // by another copy of the program, only the time after the clear is added.
  virtual Result<void> addPractice(const PracticeDay& practice, std::int64_t since) = 0;

  // Oldest first.
  virtual Result<std::vector<AnswerRecord>> answers(int child) = 0;
  // Hands each answer of `child` to `each`, oldest first, without holding them all at once.
  virtual Result<void> eachAnswer(int child, const AnswerVisitor& each) = 0;
  virtual Result<std::vector<LessonItemRecord>> lessonItems(int child) = 0;
  virtual Result<std::vector<GameResultRecord>> gameResults(int child) = 0;
  virtual Result<std::vector<PracticeDay>> practice(int child) = 0;

  // Forgets everything of that child's history; the settings stay. The time of the clear is
  // kept, so that practice time gathered before it is not added afterwards.
  virtual Result<void> clear(int child) = 0;

  // Where the last write that worked is kept.
  virtual Kept lastWriteKept() const { return Kept::File; }
};

}  // namespace engine
