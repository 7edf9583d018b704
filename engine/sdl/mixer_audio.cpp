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

std::uint8_t level(float share) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * 255));
}

}  // namespace

StereoLevels stereoLevels(float pan) {
  const float p = std::clamp(pan, -1.0f, 1.0f);
  const std::uint8_t far = level(std::pow(10.0f, -kFullPanDb * std::abs(p) / 20));
  return p < 0 ? StereoLevels{255, far} : StereoLevels{far, 255};
}

int mixerVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

MixerAudio::MixerAudio(Assets& assets, Log& log) : assets_(assets), log_(log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.printf("audio: no sound device (%s); the app runs silent", SDL_GetError());
    return;
  }
  // Stopping the subsystem waits for SDL's device-watching thread, a tenth of a second: on a
  // machine without sound it stays up until the end rather than delay the first frame.
  subsystem_ = true;
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    log_.printf("audio: no sound device (%s); the app runs silent", Mix_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  readSpeechList();
}

void MixerAudio::readSpeechList() {
  const auto list = assets_.readText(kSpeechList);
  if (!list) {
    log_.printf("no sound list: %s; voices follow their pan", list.reason().c_str());
    return;
  }
  std::istringstream lines(list.value());
  for (std::string name; std::getline(lines, name);)
    if (!name.empty()) speech_.insert(name);
}

MixerAudio::~MixerAudio() {
  shutdown();
  if (subsystem_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void MixerAudio::shutdown() {
  if (!open_) return;
  open_ = false;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  for (auto& [file, chunk] : effects_)
    if (chunk) Mix_FreeChunk(chunk);
  effects_.clear();
  Mix_CloseAudio();
}

std::string MixerAudio::locate(const std::string& file) {
  std::string path = assets_.fullPath(file);
  if (path.empty() && reported_.insert(file).second) log_.printf("missing sound: %s", file.c_str());
  return path;
}

Mix_Chunk* MixerAudio::effect(const std::string& file) {
  if (auto known = effects_.find(file); known != effects_.end()) return known->second;
  Mix_Chunk* chunk = nullptr;
  if (const std::string path = locate(file); !path.empty()) {
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) log_.printf("unreadable sound: %s (%s)", file.c_str(), Mix_GetError());
  }
  effects_.emplace(file, chunk);
  return chunk;
}

int MixerAudio::freeChannel() const {
  const int free = Mix_GroupAvailable(-1);
  // All busy: the sound that has played longest gives way.
  return free >= 0 ? free : Mix_GroupOldest(-1);
}

int MixerAudio::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
  if (!open_) return 0;
  Mix_Chunk* chunk = effect(file);
  if (!chunk) return 0;
  const int channel = freeChannel();
  if (channel < 0) return 0;
  Mix_HaltChannel(channel);
  const StereoLevels levels = speech_.count(file) ? StereoLevels{} : stereoLevels(pan);
  Mix_SetPanning(channel, levels.left, levels.right);
  Mix_Volume(channel, mixerVolume(gain));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  return nextEffect_++;
}

void MixerAudio::stopAllEffects() {
  if (open_) Mix_HaltChannel(-1);
}

void MixerAudio::pauseAllEffects() {
  if (open_) Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
  if (open_) Mix_Resume(-1);
}

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
  if (!open_) return;
  if (file != musicFile_ || !music_) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_ = file;
    if (const std::string path = locate(file); !path.empty()) {
      music_ = Mix_LoadMUS(path.c_str());
      if (!music_) log_.printf("unreadable sound: %s (%s)", file.c_str(), Mix_GetError());
    }
  }
  if (music_) Mix_PlayMusic(music_, loop ? -1 : 0);
}

void MixerAudio::stopBackgroundMusic() {
  if (open_) Mix_HaltMusic();
}

void MixerAudio::pauseBackgroundMusic() {
  if (open_) Mix_PauseMusic();
}

void MixerAudio::resumeBackgroundMusic() {
  if (open_) Mix_ResumeMusic();
}

bool MixerAudio::isBackgroundMusicPlaying() const {
  return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void MixerAudio::setBackgroundMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace engine::sdl
