// SDL_mixer linked into the program, as it is in the browser, where nothing is loaded at run
// time: the same table of functions the desktop fills from the loaded library.
#include "engine/sdl/mixer_library.h"

namespace engine::sdl {

const MixerLibrary* mixerLibrary(std::string& problem) {
  static const MixerLibrary linked{
      Mix_Init,        Mix_Quit,         Mix_OpenAudio,   Mix_CloseAudio,  Mix_AllocateChannels,
      Mix_LoadWAV,     Mix_FreeChunk,    Mix_LoadMUS,     Mix_FreeMusic,   Mix_GroupAvailable,
      Mix_GroupOldest, Mix_SetPanning,   Mix_Volume,      Mix_PlayChannel, Mix_HaltChannel,
      Mix_Pause,       Mix_Resume,       Mix_PlayMusic,   Mix_HaltMusic,   Mix_PauseMusic,
      Mix_ResumeMusic, Mix_PlayingMusic, Mix_PausedMusic, Mix_VolumeMusic,
  };
  problem.clear();
  return &linked;
}

}  // namespace engine::sdl
