// Stand-ins for the platform's audio, host, links and store that write what the app asks of
// them to the event log. The store keeps its values in a real store underneath.
#pragma once

#include <set>
#include <string>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/headless/event_log.h"
#include "engine/host.h"
#include "engine/store.h"

namespace engine::headless {

class RecordingAudio : public Audio {
 public:
  RecordingAudio(EventLog& log, Assets& assets) : log_(log), assets_(assets) {}

  int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override { log_.add("effects", "stop-all"); }
  void pauseAllEffects() override { log_.add("effects", "pause-all"); }
  void resumeAllEffects() override { log_.add("effects", "resume-all"); }

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
  void setBackgroundMusicVolume(float volume) override;
  void shutdown() override {}

 private:
  // A file that is not among the assets is logged once; each name is looked up once.
  void checkExists(const std::string& file);

  EventLog& log_;
  Assets& assets_;
  std::set<std::string> checked_;
  int nextEffect_ = 1;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
};

class RecordingHost : public HostBridge {
 public:
  explicit RecordingHost(EventLog& log) : log_(log) {}
  bool callStaticMethod(const std::string& classPath, const std::string& method,
                        const std::string& signature,
                        const std::optional<std::string>& argument) override;

 private:
  EventLog& log_;
};

class RecordingLinks : public LinkOpener {
 public:
  explicit RecordingLinks(EventLog& log) : log_(log) {}
  void openLink(const std::string& address) override { log_.add("link", quoted(address)); }

 private:
  EventLog& log_;
};

class RecordingStore : public KeyValueStore {
 public:
  RecordingStore(KeyValueStore& inner, EventLog& log) : inner_(inner), log_(log) {}
  bool getBool(const std::string& key) override { return inner_.getBool(key); }
  std::int32_t getInt(const std::string& key) override { return inner_.getInt(key); }
  // A write is logged as "set KEY=VALUE" only once the value is where the session keeps it,
  // with " kept=memory" when that is memory; a count as the value it made.
  Result<void> setBool(const std::string& key, bool value) override;
  Result<void> setInt(const std::string& key, std::int32_t value) override;
  Result<std::int32_t> increment(const std::string& key) override;
  Result<void> setStartingValues(const std::vector<StartingValue>& values) override;
  Kept lastWriteKept() const override { return inner_.lastWriteKept(); }
  void writeHeld() override { inner_.writeHeld(); }

 private:
  void logSet(const std::string& key, const std::string& value);

  KeyValueStore& inner_;
  EventLog& log_;
};

}  // namespace engine::headless
