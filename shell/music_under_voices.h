// The music steps back while a voice speaks: a voice played through `speak` lowers the music to
// kMusicUnderVoice at once and brings it back to its own level when the last voice still
// speaking ends (its length read from the sound's frames), so that a child hears every word
// above the theme. A screen that leaves while a voice speaks brings the music back at once.
//
// Each change is one `setBackgroundMusicVolume` call, which the event log shows as a `music
// volume V` line. The volume belongs to the player, not to the track: it holds for music
// that starts while a voice speaks, too, so the music is lowered whenever the music setting
// wants music, playing yet or not; with the music switched off nothing changes.
#pragma once

#include <string>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/node.h"
#include "engine/store.h"

// The menus' music at its own level, and under a voice: 12 dB lower, so that a voice levelled
// 3 dB above the music is heard about 15 dB above it.
inline constexpr float kMusicVolume = 1.0f;
inline constexpr float kMusicUnderVoice = 0.25f;

class MusicUnderVoices {
 public:
  // `owner` runs the timer that brings the music back; it dies with the owner.
  MusicUnderVoices(engine::Node& owner, engine::Audio& audio, engine::Assets& assets,
                   engine::KeyValueStore& store)
      : owner_(owner), audio_(audio), assets_(assets), store_(store) {}

  // Plays `file` once (pitch 1.0, gain 1.0) with the music lowered until it ends.
  void speak(const std::string& file, float pan);
  // Brings the music back now if a voice had lowered it.
  void bringBack();

 private:
  engine::Node& owner_;
  engine::Audio& audio_;
  engine::Assets& assets_;
  engine::KeyValueStore& store_;
  bool lowered_ = false;
  double speaksFor_ = 0;  // seconds until the last voice ends
};
