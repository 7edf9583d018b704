// Sound effects and background music. Names are asset names ("sound/sfx-click.mp3"); the
// implementation finds the file. A missing file plays nothing and logs one line.
#pragma once

#include <string>

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;

  // pan: 0.0 centre, 1.0 fully right, negative values to the left. Returns an effect id.
  virtual int playEffect(const std::string& file, bool loop, float pitch, float pan,
                         float gain) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;

  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  virtual void stopBackgroundMusic() = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;

  // Stops everything and releases the device; later calls do nothing.
  virtual void shutdown() = 0;
};

}  // namespace engine
