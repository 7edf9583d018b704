/*
 * Plays sound effects and one background music track through SDL_mixer, behind a state that moves
 * from waiting to open or silent. While waiting, requests are only remembered; open() tries the
 * device once and then replays them. Once open, calls go to the mixer, with loaded effects cached
 * by file name; when silent, they do nothing. A missing device or sound file is logged and never
 * stops the program.
 */
#include "engine/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine::sdl {

namespace {

// 44.1 kHz stereo with 1024-frame buffers: about 23 ms from a touch to its sound.
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

// Rounds to the nearest step: 0.5 gives 127.5, so 128. The clamp keeps the cast within a byte.
std::uint8_t level(float share) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * 255));
}

}  // namespace

// The side panned towards stays at 255 and only the other is lowered, by a number of decibels that
// grows evenly with the pan. At pan 0 the power is 10^0 = 1, so both sides are 255; at -0.5 the
// right side drops by half of kFullPanDb.
StereoLevels stereoLevels(float pan) {
  const float p = std::clamp(pan, -1.0f, 1.0f);
  const std::uint8_t far = level(std::pow(10.0f, -kFullPanDb * std::abs(p) / 20));
  return p < 0 ? StereoLevels{255, far} : StereoLevels{far, 255};
}

// MIX_MAX_VOLUME is 128, so a gain of 0.5 gives 64; gains above 1 play no louder than 1.
int mixerVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

MixerAudio::MixerAudio(Assets& assets, Log& log, Opening opening) : assets_(assets), log_(log) {
  if (opening == Opening::Now) open();
}

void MixerAudio::open() {
  if (state_ != State::Waiting) return;
  state_ = openDevice() ? State::Open : State::Silent;
  // The state must already be Open here: playBackgroundMusic, used for the replay, would otherwise
  // just store the request again.
  if (state_ == State::Open) startWhatWasAskedFor();
  waitingEffects_.clear();
}

bool MixerAudio::openDevice() {
  std::string problem;
  mix_ = mixerLibrary(problem);
  if (!mix_) {
    log_.printf("audio: no sound mixer (%s); the app runs silent", problem.c_str());
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.printf("audio: no sound device (%s); the app runs silent", SDL_GetError());
    return false;
  }
  // Stopping the subsystem waits for SDL's device-watching thread, a tenth of a second: on a
  // machine without sound it stays up until the end rather than delay the first frame.
  subsystem_ = true;
  mix_->init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (mix_->openAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    log_.printf("audio: no sound device (%s); the app runs silent", Mix_GetError());
    return false;
  }
  mix_->allocateChannels(kChannels);
  readSpeechList();
  return true;
}

// The effects and the music asked for while waiting start together, paused where they were
// paused.
void MixerAudio::startWhatWasAskedFor() {
  for (const Waiting& w : waitingEffects_) startEffect(w.file, w.loop, w.pan, w.gain);
  if (effectsPaused_) mix_->pause(-1);
  if (musicVolume_) mix_->volumeMusic(mixerVolume(*musicVolume_));
  // The volume above is set even when no music is wanted, so that a later track starts with it.
  if (!musicWanted_) return;
  // The file name already equals musicFile_, but music_ is still null, and that is what makes the
  // call load it.
  playBackgroundMusic(musicFile_, musicLoops_);
  if (musicPaused_) mix_->pauseMusic();
}

void MixerAudio::readSpeechList() {
  const auto list = assets_.readText(kSpeechList);
  if (!list) {
    log_.printf("no sound list: %s; voices follow their pan", list.reason().c_str());
    return;
  }
  std::istringstream lines(list.value());
  // A name has to match the string given to playEffect exactly, since it is looked up as it
  // stands.
  for (std::string name; std::getline(lines, name);)
    if (!name.empty()) speech_.insert(name);
}

// The device is closed before the library and the subsystem under it are let go. The subsystem may
// be up even though opening the device failed, hence its own flag.
MixerAudio::~MixerAudio() {
  shutdown();
  if (subsystem_) {
    if (mix_) mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

// Nothing may be playing from a chunk or the music when it is freed, so both are halted first, and
// the device is closed last. A second call finds the state Silent and returns, so the destructor
// can follow an explicit shutdown.
void MixerAudio::shutdown() {
  const bool wasOpen = state_ == State::Open;
  state_ = State::Silent;
  waitingEffects_.clear();
  if (!wasOpen) return;
  mix_->haltChannel(-1);
  mix_->haltMusic();
  if (music_) mix_->freeMusic(music_);
  music_ = nullptr;
  for (auto& [file, chunk] : effects_)
    if (chunk) mix_->freeChunk(chunk);
  effects_.clear();
  mix_->closeAudio();
}

std::string MixerAudio::locate(const std::string& file) {
  std::string path = assets_.fullPath(file);
  // The insert succeeds only the first time, so a missing file is logged once however often it is
  // asked for.
  if (path.empty() && reported_.insert(file).second) log_.printf("missing sound: %s", file.c_str());
  return path;
}

Mix_Chunk* MixerAudio::effect(const std::string& file) {
  if (auto known = effects_.find(file); known != effects_.end()) return known->second;
  Mix_Chunk* chunk = nullptr;
  if (const std::string path = locate(file); !path.empty()) {
    chunk = mix_->loadWav(path.c_str());
    if (!chunk) log_.printf("unreadable sound: %s (%s)", file.c_str(), Mix_GetError());
  }
  // A failure is cached too, as null: the file is not tried or logged again on every play.
  effects_.emplace(file, chunk);
  return chunk;
}

int MixerAudio::freeChannel() const {
  const int free = mix_->groupAvailable(-1);
  // All busy: the sound that has played longest gives way.
  return free >= 0 ? free : mix_->groupOldest(-1);
}

// The unnamed number is ignored. Returns 0 when nothing was started, otherwise a number from a
// running count, which is not the mixer's channel.
int MixerAudio::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
  if (state_ == State::Waiting) {
    waitingEffects_.push_back({file, loop, pan, gain});
    return nextEffect_++;
  }
  return state_ == State::Open ? startEffect(file, loop, pan, gain) : 0;
}

int MixerAudio::startEffect(const std::string& file, bool loop, float pan, float gain) {
  Mix_Chunk* chunk = effect(file);
  if (!chunk) return 0;
  const int channel = freeChannel();
  if (channel < 0) return 0;
  // SDL_mixer drops a channel's panning when its sound ends, so the old sound is ended before the
  // new panning is set, not by playChannel afterwards.
  mix_->haltChannel(channel);
  // Files in the speech list keep the default levels whatever their pan.
  const StereoLevels levels = speech_.count(file) ? StereoLevels{} : stereoLevels(pan);
  mix_->setPanning(channel, levels.left, levels.right);
  mix_->volume(channel, mixerVolume(gain));
  if (mix_->playChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  return nextEffect_++;
}

void MixerAudio::stopAllEffects() {
  if (state_ == State::Waiting) waitingEffects_.clear();
  if (state_ == State::Open) mix_->haltChannel(-1);
}

void MixerAudio::pauseAllEffects() {
  if (state_ == State::Waiting) effectsPaused_ = true;
  if (state_ == State::Open) mix_->pause(-1);
}

void MixerAudio::resumeAllEffects() {
  if (state_ == State::Waiting) effectsPaused_ = false;
  if (state_ == State::Open) mix_->resume(-1);
}

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
  if (state_ == State::Waiting) {
    musicFile_ = file;
    musicLoops_ = loop;
    musicWanted_ = true;
    musicPaused_ = false;
    return;
  }
  if (state_ != State::Open) return;
  // Asking for the track already loaded restarts it without reading the file again; a track that
  // failed to load is tried anew.
  if (file != musicFile_ || !music_) {
    mix_->haltMusic();
    if (music_) mix_->freeMusic(music_);
    music_ = nullptr;
    musicFile_ = file;
    if (const std::string path = locate(file); !path.empty()) {
      music_ = mix_->loadMusic(path.c_str());
      if (!music_) log_.printf("unreadable sound: %s (%s)", file.c_str(), Mix_GetError());
    }
  }
  if (music_) mix_->playMusic(music_, loop ? -1 : 0);
}

void MixerAudio::stopBackgroundMusic() {
  if (state_ == State::Waiting) musicWanted_ = false;
  // The track stays loaded, ready to be played again.
  if (state_ == State::Open) mix_->haltMusic();
}

void MixerAudio::pauseBackgroundMusic() {
  if (state_ == State::Waiting) musicPaused_ = true;
  if (state_ == State::Open) mix_->pauseMusic();
}

void MixerAudio::resumeBackgroundMusic() {
  if (state_ == State::Waiting) musicPaused_ = false;
  if (state_ == State::Open) mix_->resumeMusic();
}

bool MixerAudio::isBackgroundMusicPlaying() const {
  if (state_ == State::Waiting) return musicWanted_ && !musicPaused_;
  // SDL_mixer counts paused music as playing, so the pause is asked about separately.
  return state_ == State::Open && mix_->playingMusic() && !mix_->pausedMusic();
}

void MixerAudio::setBackgroundMusicVolume(float volume) {
  // Left unset if never called while waiting, in which case open() leaves the mixer's own volume
  // alone.
  if (state_ == State::Waiting) musicVolume_ = volume;
  if (state_ == State::Open) mix_->volumeMusic(mixerVolume(volume));
}

}  // namespace engine::sdl
