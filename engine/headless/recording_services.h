// The platform's audio, host, links and store as the event log shows them: each writes what
// the app asks of it to the log. Headless they stand in for the platform; in the browser the
// audio and links pass each request on to the real ones too. The store keeps its values in a
// real store underneath.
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
  // `played`, when given, plays what is asked as well.
  RecordingAudio(EventLog& log, Assets& assets, Audio* played = nullptr)
      : log_(log), assets_(assets), played_(played) {}

  int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
  void setBackgroundMusicVolume(float volume) override;
  void shutdown() override;

 private:
  // A file that is not among the assets is logged once; each name is looked up once.
  void checkExists(const std::string& file);

  EventLog& log_;
  Assets& assets_;
  Audio* played_;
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
  // `opened`, when given, opens each address as well.
  explicit RecordingLinks(EventLog& log, LinkOpener* opened = nullptr)
      : log_(log), opened_(opened) {}
  void openLink(const std::string& address) override {
    log_.add("link", quoted(address));
    if (opened_) opened_->openLink(address);
  }

 private:
  EventLog& log_;
  LinkOpener* opened_;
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
  // A child's own value is logged under its plain key, ending with " child=N" for a child
  // other than 1.
  Result<void> setOwned(int child, const std::string& key, bool isBool,
                        std::int32_t value) override;
  Result<std::int32_t> incrementOwned(int child, const std::string& key) override;
  Kept lastWriteKept() const override { return inner_.lastWriteKept(); }
  void writeHeld() override { inner_.writeHeld(); }

 private:
  void logSet(const std::string& key, const std::string& value, int child = 1);

  KeyValueStore& inner_;
  EventLog& log_;
};

}  // namespace engine::headless
