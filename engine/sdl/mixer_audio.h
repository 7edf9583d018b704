// Sound effects and background music on SDL_mixer. Effects are decoded once per file and
// kept; each play takes a free mixer channel and sets that channel's balance and gain before
// the sound starts, so its first samples already have them. Every sound is heard in both ears:
// a pan only leans it gently to one side, and speech (the sounds that the asset tree's
// sound/speech.txt lists, one asset name a line) is always heard from the front, whatever pan
// it is given. Without an audio device everything goes on silently after one log line. Pitch
// is not supported: every effect plays at its own pitch (the app asks only for 1.0).
// The device can be opened later than the audio is made (the window opens it once its first
// frame is on show): what is asked for until then is kept, and starts when the device opens.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/sdl/mixer_library.h"

namespace engine::sdl {

// A channel's left and right levels, 0 to 255: centre full on both; towards one side the
// other side is turned down evenly in decibels, to kFullPanDb under the near side at ±1.
struct StereoLevels {
  std::uint8_t left = 255;
  std::uint8_t right = 255;
  friend bool operator==(StereoLevels, StereoLevels) = default;
};
// A gentle balance: a child with one ear of the headphones off, or a speaker on one side, still
// hears every sound clearly.
inline constexpr float kFullPanDb = 4.0f;
StereoLevels stereoLevels(float pan);

// The asset that lists the sounds that are speech.
inline constexpr const char* kSpeechList = "sound/speech.txt";

// A gain of 0 to 1 as a mixer volume, 0 to 128.
int mixerVolume(float gain);

class MixerAudio : public Audio {
 public:
  static constexpr int kChannels = 16;

  enum class Opening { Now, Later };

  // Opens the default audio device, now or at open().
  MixerAudio(Assets& assets, Log& log, Opening opening = Opening::Now);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Loads the mixer, opens the device and starts what was asked for until now; once only.
  void open();
  bool hasDevice() const { return state_ == State::Open; }

  // Returns 0 when nothing plays (no device, a missing file, no channel).
  int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;

  void shutdown() override;

 private:
  // The file's full path, or empty after logging it missing (once per name).
  std::string locate(const std::string& file);
  Mix_Chunk* effect(const std::string& file);
  int freeChannel() const;
  void readSpeechList();
  bool openDevice();
  int startEffect(const std::string& file, bool loop, float pan, float gain);
  void startWhatWasAskedFor();

  // An effect asked for before the device opened.
  struct Waiting {
    std::string file;
    bool loop;
    float pan;
    float gain;
  };
  // Waiting for open(); open; or silent for good (no device, or shut down).
  enum class State { Waiting, Open, Silent };

  Assets& assets_;
  Log& log_;
  State state_ = State::Waiting;
  const MixerLibrary* mix_ = nullptr;
  bool subsystem_ = false;  // SDL's audio started (with or without a device)
  std::vector<Waiting> waitingEffects_;
  bool effectsPaused_ = false;  // while waiting
  bool musicPaused_ = false;    // while waiting
  bool musicWanted_ = false;    // while waiting: musicFile_ is to play
  bool musicLoops_ = false;
  std::optional<float> musicVolume_;                     // set while waiting
  std::unordered_map<std::string, Mix_Chunk*> effects_;  // null: missing or unreadable
  std::set<std::string> reported_;
  std::set<std::string> speech_;
  Mix_Music* music_ = nullptr;
  std::string musicFile_;
  int nextEffect_ = 1;
};

}  // namespace engine::sdl
