/*
 * Holds the music low while a countdown of the longest voice still playing runs. lowered_ guards
 * both changes, so overlapping voices lower and restore the volume once.
 */
#include "shell/music_under_voices.h"

#include <algorithm>

#include "shell/stored_keys.h"

namespace {

constexpr const char* kTimer = "music-under-voices";

}  // namespace

void MusicUnderVoices::speak(const std::string& file, float pan) {
  audio_.playEffect(file, false, 1.0f, pan, 1.0f);
  // A voice that cannot be had is not heard, and leaves the music alone.
  const auto seconds = assets_.soundSeconds(file);
  if (!seconds || !store_.getBool(keys::kMusicOn)) return;
  if (!lowered_) audio_.setBackgroundMusicVolume(kMusicUnderVoice);
  lowered_ = true;
  // With 2.0 s left, a 0.5 s voice leaves 2.0, a 3.0 s one makes it 3.0.
  speaksFor_ = std::max(speaksFor_, *seconds);
  owner_.schedule(
      [this](double dt) {
        speaksFor_ -= dt;
        if (speaksFor_ <= 0) bringBack();
      },
      0, kTimer);
}

void MusicUnderVoices::bringBack() {
  if (!lowered_) return;
  lowered_ = false;
  speaksFor_ = 0;
  owner_.unschedule(kTimer);
  audio_.setBackgroundMusicVolume(kMusicVolume);
}
