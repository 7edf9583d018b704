// SDL_mixer, loaded when the sound device is first opened rather than when the program starts:
// the library and the decoders it brings (some thirty shared libraries) take about as long to
// load and bind as the rest of the program does, and the first frame needs none of them.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::sdl {

// The mixer's functions the app calls, resolved from the loaded library.
struct MixerLibrary {
  decltype(&Mix_Init) init;
  decltype(&Mix_Quit) quit;
  decltype(&Mix_OpenAudio) openAudio;
  decltype(&Mix_CloseAudio) closeAudio;
  decltype(&Mix_AllocateChannels) allocateChannels;
  decltype(&Mix_LoadWAV) loadWav;
  decltype(&Mix_FreeChunk) freeChunk;
  decltype(&Mix_LoadMUS) loadMusic;
  decltype(&Mix_FreeMusic) freeMusic;
  decltype(&Mix_GroupAvailable) groupAvailable;
  decltype(&Mix_GroupOldest) groupOldest;
  decltype(&Mix_SetPanning) setPanning;
  decltype(&Mix_Volume) volume;
  decltype(&Mix_PlayChannel) playChannel;
  decltype(&Mix_HaltChannel) haltChannel;
  decltype(&Mix_Pause) pause;
  decltype(&Mix_Resume) resume;
  decltype(&Mix_PlayMusic) playMusic;
  decltype(&Mix_HaltMusic) haltMusic;
  decltype(&Mix_PauseMusic) pauseMusic;
  decltype(&Mix_ResumeMusic) resumeMusic;
  decltype(&Mix_PlayingMusic) playingMusic;
  decltype(&Mix_PausedMusic) pausedMusic;
  decltype(&Mix_VolumeMusic) volumeMusic;
};

// The library, loaded on the first call and kept until the program ends; null when it cannot
// be loaded or lacks a function, `problem` then saying why.
const MixerLibrary* mixerLibrary(std::string& problem);

}  // namespace engine::sdl
