#include "engine/headless/recording_history.h"

namespace engine::headless {

Result<void> RecordingHistory::recordAnswer(const AnswerRecord& answer) {
  auto written = inner_.recordAnswer(answer);
  // Only an answer that is kept is shown, and where: a check that reads the log may count on
  // every line without " kept=memory" being on disk.
  if (written)
    log_.add("answer", "game=" + std::to_string(answer.game) + " asked=" + quoted(answer.asked) +
                           " chosen=" + quoted(answer.chosen) +
                           " right=" + (answer.right ? "1" : "0") +
                           (inner_.lastWriteKept() == Kept::Memory ? " kept=memory" : ""));
  return written;
}

}  // namespace engine::headless
