/*
 * Binds SDL_mixer at run time and hands out its functions as a table of pointers. The first
 * request loads the library by its soname and fills the table name by name; the result, good or
 * bad, stays in a static that later requests read.
 */
#include "engine/sdl/mixer_library.h"

#include "engine/sdl/shared_library.h"

namespace engine::sdl {

namespace {

// The name SDL_mixer 2 is installed under, the same for every release of its interface.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

bool resolveAll(SharedLibrary& l, MixerLibrary& m) {
  // Every name is tried, so that the library's problem names the first one missing.
  bool all = l.resolve("Mix_Init", m.init);
  // On bools, &= still evaluates its right side when `all` is already false, so the later lookups
  // run; && would skip them.
  all &= l.resolve("Mix_Quit", m.quit);
  all &= l.resolve("Mix_OpenAudio", m.openAudio);
  all &= l.resolve("Mix_CloseAudio", m.closeAudio);
  all &= l.resolve("Mix_AllocateChannels", m.allocateChannels);
  all &= l.resolve("Mix_LoadWAV", m.loadWav);
  all &= l.resolve("Mix_FreeChunk", m.freeChunk);
  all &= l.resolve("Mix_LoadMUS", m.loadMusic);
  all &= l.resolve("Mix_FreeMusic", m.freeMusic);
  all &= l.resolve("Mix_GroupAvailable", m.groupAvailable);
  all &= l.resolve("Mix_GroupOldest", m.groupOldest);
  all &= l.resolve("Mix_SetPanning", m.setPanning);
  all &= l.resolve("Mix_Volume", m.volume);
  all &= l.resolve("Mix_PlayChannel", m.playChannel);
  all &= l.resolve("Mix_HaltChannel", m.haltChannel);
  all &= l.resolve("Mix_Pause", m.pause);
  all &= l.resolve("Mix_Resume", m.resume);
  all &= l.resolve("Mix_PlayMusic", m.playMusic);
  all &= l.resolve("Mix_HaltMusic", m.haltMusic);
  all &= l.resolve("Mix_PauseMusic", m.pauseMusic);
  all &= l.resolve("Mix_ResumeMusic", m.resumeMusic);
  all &= l.resolve("Mix_PlayingMusic", m.playingMusic);
  all &= l.resolve("Mix_PausedMusic", m.pausedMusic);
  all &= l.resolve("Mix_VolumeMusic", m.volumeMusic);
  return all;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string& problem) {
  // Initialised once, even with several threads calling. A failed load is remembered too: later
  // calls report the same problem without trying again.
  static const Loaded<MixerLibrary> loaded = loadLibrary<MixerLibrary>(kMixerSoname, resolveAll);
  problem = loaded.problem;
  // Points into the static above, so the caller must not free it.
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace engine::sdl
