/*
 * Turns sound requests, host calls and store writes into lines of the event log. The audio methods
 * log first and then pass the request to `played_` when there is one; shutdown alone leaves no
 * line. The store works the other way round: `inner_` takes the value first and `logSet` runs only
 * if that succeeded, so a failed write logs nothing and its result goes back to the caller.
 */
#include "engine/headless/recording_services.h"

namespace engine::headless {

int RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                               float gain) {
  log_.add("effect", file + " loop=" + (loop ? "1" : "0") + " pitch=" + decimal(pitch) +
                         " pan=" + decimal(pan) + " gain=" + decimal(gain));
  checkExists(file);
  if (played_) return played_->playEffect(file, loop, pitch, pan, gain);
  // Without a real player the ids count up from 1, one for each call; otherwise the player's own
  // id is returned above and this counter stands still.
  return nextEffect_++;
}

void RecordingAudio::stopAllEffects() {
  log_.add("effects", "stop-all");
  if (played_) played_->stopAllEffects();
}

void RecordingAudio::pauseAllEffects() {
  log_.add("effects", "pause-all");
  if (played_) played_->pauseAllEffects();
}

void RecordingAudio::resumeAllEffects() {
  log_.add("effects", "resume-all");
  if (played_) played_->resumeAllEffects();
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
  log_.add("music", "play " + file + " loop=" + (loop ? "1" : "0"));
  checkExists(file);
  musicPlaying_ = true;
  musicPaused_ = false;
  if (played_) played_->playBackgroundMusic(file, loop);
}

void RecordingAudio::stopBackgroundMusic() {
  log_.add("music", "stop");
  musicPlaying_ = false;
  musicPaused_ = false;
  if (played_) played_->stopBackgroundMusic();
}

void RecordingAudio::pauseBackgroundMusic() {
  log_.add("music", "pause");
  // Copies `musicPlaying_`, so that a pause with no music leaves nothing paused. After play and
  // pause both flags are true and `isBackgroundMusicPlaying` says false.
  musicPaused_ = musicPlaying_;
  if (played_) played_->pauseBackgroundMusic();
}

void RecordingAudio::resumeBackgroundMusic() {
  log_.add("music", "resume");
  musicPaused_ = false;
  if (played_) played_->resumeBackgroundMusic();
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
  log_.add("music", "volume " + decimal(volume));
  if (played_) played_->setBackgroundMusicVolume(volume);
}

void RecordingAudio::shutdown() {
  if (played_) played_->shutdown();
}

void RecordingAudio::checkExists(const std::string& file) {
  // The insert stands first so that a name seen before ends the test there, without asking the
  // assets again.
  if (!checked_.insert(file).second || assets_.exists(file)) return;
  log_.write("missing sound: " + file);
}

bool RecordingHost::callStaticMethod(const std::string&, const std::string& method,
                                     const std::string&,
                                     const std::optional<std::string>& argument) {
  // The class path and signature stay out of the log. The result is always true, which tells the
  // caller that the method was there.
  log_.add("host", argument ? method + " " + quoted(*argument) : method);
  return true;
}

// Must directly follow its write, since `lastWriteKept` speaks of the last one that worked. A 3
// held in memory for child 2 gives "set KEY=3 kept=memory child=2".
void RecordingStore::logSet(const std::string& key, const std::string& value, int child) {
  log_.add("store", "set " + key + "=" + value +
                        (inner_.lastWriteKept() == Kept::Memory ? " kept=memory" : "") +
                        (child != 1 ? " child=" + std::to_string(child) : ""));
}

Result<void> RecordingStore::setBool(const std::string& key, bool value) {
  auto written = inner_.setBool(key, value);
  if (written) logSet(key, value ? "true" : "false");
  return written;
}

Result<void> RecordingStore::setInt(const std::string& key, std::int32_t value) {
  auto written = inner_.setInt(key, value);
  if (written) logSet(key, std::to_string(value));
  return written;
}

Result<std::int32_t> RecordingStore::increment(const std::string& key) {
  auto counted = inner_.increment(key);
  if (counted) logSet(key, std::to_string(counted.value()));
  return counted;
}

Result<void> RecordingStore::setOwned(int child, const std::string& key, bool isBool,
                                      std::int32_t value) {
  auto written = inner_.setOwned(child, key, isBool, value);
  // A bool travels as a number: 5 is logged as "true" when `isBool` is set, as "5" otherwise.
  if (written) logSet(key, isBool ? (value != 0 ? "true" : "false") : std::to_string(value), child);
  return written;
}

Result<std::int32_t> RecordingStore::incrementOwned(int child, const std::string& key) {
  auto counted = inner_.incrementOwned(child, key);
  if (counted) logSet(key, std::to_string(counted.value()), child);
  return counted;
}

Result<void> RecordingStore::setStartingValues(const std::vector<StartingValue>& values) {
  auto written = inner_.setStartingValues(values);
  if (!written) return written;
  // A key that already held a value kept it: only what was set is logged as set.
  for (const auto& v : values) {
    if (v.isBool && inner_.getBool(v.key) == (v.value != 0))
      logSet(v.key, v.value != 0 ? "true" : "false");
    else if (!v.isBool && inner_.getInt(v.key) == v.value)
      logSet(v.key, std::to_string(v.value));
  }
  return written;
}

}  // namespace engine::headless
