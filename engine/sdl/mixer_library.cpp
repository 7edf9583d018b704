#include "engine/sdl/mixer_library.h"

#include <dlfcn.h>

namespace engine::sdl {

namespace {

// The name SDL_mixer 2 is installed under, the same for every release of its interface.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool resolve(void* handle, const char* name, Function& function, std::string& problem) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function && problem.empty()) problem = std::string(kMixerSoname) + " lacks " + name;
  return function != nullptr;
}

bool resolveAll(void* handle, MixerLibrary& m, std::string& problem) {
  // Every name is tried, so that `problem` names the first one missing.
  bool all = resolve(handle, "Mix_Init", m.init, problem);
  all &= resolve(handle, "Mix_Quit", m.quit, problem);
  all &= resolve(handle, "Mix_OpenAudio", m.openAudio, problem);
  all &= resolve(handle, "Mix_CloseAudio", m.closeAudio, problem);
  all &= resolve(handle, "Mix_AllocateChannels", m.allocateChannels, problem);
  all &= resolve(handle, "Mix_LoadWAV", m.loadWav, problem);
  all &= resolve(handle, "Mix_FreeChunk", m.freeChunk, problem);
  all &= resolve(handle, "Mix_LoadMUS", m.loadMusic, problem);
  all &= resolve(handle, "Mix_FreeMusic", m.freeMusic, problem);
  all &= resolve(handle, "Mix_GroupAvailable", m.groupAvailable, problem);
  all &= resolve(handle, "Mix_GroupOldest", m.groupOldest, problem);
  all &= resolve(handle, "Mix_SetPanning", m.setPanning, problem);
  all &= resolve(handle, "Mix_Volume", m.volume, problem);
  all &= resolve(handle, "Mix_PlayChannel", m.playChannel, problem);
  all &= resolve(handle, "Mix_HaltChannel", m.haltChannel, problem);
  all &= resolve(handle, "Mix_Pause", m.pause, problem);
  all &= resolve(handle, "Mix_Resume", m.resume, problem);
  all &= resolve(handle, "Mix_PlayMusic", m.playMusic, problem);
  all &= resolve(handle, "Mix_HaltMusic", m.haltMusic, problem);
  all &= resolve(handle, "Mix_PauseMusic", m.pauseMusic, problem);
  all &= resolve(handle, "Mix_ResumeMusic", m.resumeMusic, problem);
  all &= resolve(handle, "Mix_PlayingMusic", m.playingMusic, problem);
  all &= resolve(handle, "Mix_PausedMusic", m.pausedMusic, problem);
  all &= resolve(handle, "Mix_VolumeMusic", m.volumeMusic, problem);
  return all;
}

struct Loaded {
  MixerLibrary functions{};
  bool ok = false;
  std::string problem;
};

Loaded load() {
  Loaded loaded;
  void* handle = dlopen(kMixerSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loaded.problem = dlerror();
    return loaded;
  }
  loaded.ok = resolveAll(handle, loaded.functions, loaded.problem);
  return loaded;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string& problem) {
  static const Loaded loaded = load();
  problem = loaded.problem;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace engine::sdl
