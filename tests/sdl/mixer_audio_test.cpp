// The SDL_mixer audio on SDL's dummy device, which mixes in real time without a sound card:
// what the app asks for (pan, gain, loops, pause, music) is heard in the mixed output.
#include "engine/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "tests/support/harness.h"

namespace {

using engine::sdl::MixerAudio;
using engine::sdl::StereoLevels;

// Plays a generated square wave through the mixer and measures how loud each side of the output
// gets, so that requests to the audio object are judged by what is mixed and not only by its
// state. The fixture writes the wave before each audio test and picks the sound driver; a test
// then builds its own audio object, attaches a meter if it needs one, plays, and waits for a few
// buffers. Other tests read SDL_mixer's channel counts or the harness's log instead. SDL_mixer's
// state is global to the process, so each audio object lives within one test or one table case.
constexpr int kAmplitude = 8000;

// One second of a 441 Hz square wave, 16-bit stereo at 44.1 kHz, as a WAV file.
std::string squareWave() {
  constexpr int kRate = 44100, kFrames = 44100;
  std::string data;
  for (int i = 0; i < kFrames; ++i) {
    // The sign changes every 50 frames, so a period is 100 frames: 44100 / 100 = 441 Hz. Holding
    // full amplitude in each half lets a short stretch reach the peak, which a sine would only
    // touch briefly.
    const std::int16_t s = (i / 50) % 2 ? kAmplitude : -kAmplitude;
    for (int channel = 0; channel < 2; ++channel) {
      // Low byte first, as WAV stores samples: 8000 is 0x1f40 and goes in as 40 1f, -8000 as c0
      // e0.
      data += static_cast<char>(s & 0xff);
      data += static_cast<char>((s >> 8) & 0xff);
    }
  }
  // Writes the lowest `bytes` bytes of a value, least significant first, whatever the host's byte
  // order; le(16, 4) gives 10 00 00 00.
  auto le = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
  };
  // The RIFF size counts everything after its own field: 36 header bytes plus 44100 * 4 = 176400
  // data bytes. The format fields must agree with the loop above: PCM, 2 channels, 4 bytes a
  // frame, 16 bits a sample.
  return "RIFF" + le(36 + static_cast<std::uint32_t>(data.size()), 4) + "WAVEfmt " + le(16, 4) +
         le(1, 2) + le(2, 2) + le(kRate, 4) + le(kRate * 4, 4) + le(4, 2) + le(16, 2) + "data" +
         le(static_cast<std::uint32_t>(data.size()), 4) + data;
}

// The loudest sample on each side of the mixed output since the last reset.
class OutputMeter {
 public:
  // The mixer has one post-mix hook, so only one meter can listen at a time. Tests declare the
  // meter after the audio object, so it is destroyed first and unhooks itself while the device is
  // still open.
  OutputMeter() { Mix_SetPostMix(&OutputMeter::hear, this); }
  ~OutputMeter() { Mix_SetPostMix(nullptr, nullptr); }

  // Called after the earlier effects are stopped, or their louder peaks would be carried into the
  // next measurement.
  void reset() {
    std::lock_guard lock(mutex_);
    left_ = right_ = 0;
    buffers_ = 0;
  }
  // Waits until `buffers` buffers have been mixed since the reset; returns the peaks.
  std::pair<int, int> peaksAfter(int buffers) {
    // Buffers mixed before the wait began count too, since the predicate is checked first. A
    // silent buffer between the reset and the effect's start does not lower a peak, as only the
    // maximum is kept.
    std::unique_lock lock(mutex_);
    const bool heard =
        mixed_.wait_for(lock, std::chrono::seconds(10), [&] { return buffers_ >= buffers; });
    // A timeout fails the test but does not end it: the peaks reached so far are still returned.
    EXPECT_TRUE(heard) << "the device mixed nothing";
    return {left_, right_};
  }

 private:
  // SDL calls this on its audio thread while the test waits on its own, hence the lock around the
  // peaks and the count.
  static void SDLCALL hear(void* self, Uint8* stream, int length) {
    auto& meter = *static_cast<OutputMeter*>(self);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    std::lock_guard lock(meter.mutex_);
    // `length` is in bytes, so length / 2 is the number of 16-bit samples, left and right in turn.
    // This holds only for 16-bit stereo output.
    for (int i = 0; i + 1 < length / 2; i += 2) {
      meter.left_ = std::max(meter.left_, std::abs(static_cast<int>(samples[i])));
      meter.right_ = std::max(meter.right_, std::abs(static_cast<int>(samples[i + 1])));
    }
    ++meter.buffers_;
    meter.mixed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable mixed_;
  int left_ = 0, right_ = 0, buffers_ = 0;
};

// Counts lines, not occurrences: a line holding the text twice counts once.
int count(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

// The harness is a fixture member, so its files, events and log outlive the audio objects that the
// test bodies build on it.
struct AudioTest : ::testing::Test {
  AudioTest() {
    // SDL's dummy device, unless the environment names another.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    h.files.text("sound/tone.wav", squareWave());
  }
  testing_support::Harness h;
};

// Levels are rounded to the nearest step: half a pan gives 255 * 10^(-0.1) = 202.6, so 203. Pans
// beyond 1 either way are held at the full pan, and a positive pan quiets the left side.
TEST(StereoLevelsOfPan, CentreIsFullOnBothSidesAndAFullPanIsAGentleBalance) {
  struct Case {
    float pan;
    StereoLevels levels;
  };
  // The far side at 10^(-4 |pan| / 20) of full: 161 at a full pan (4 dB down), 203 at half.
  for (const Case& c :
       {Case{0, {255, 255}}, Case{1, {161, 255}}, Case{-1, {255, 161}}, Case{0.5f, {203, 255}},
        Case{-0.25f, {255, 227}}, Case{3, {161, 255}}, Case{-7, {255, 161}}})
    EXPECT_EQ(engine::sdl::stereoLevels(c.pan), c.levels) << c.pan;
}

// The widest gap is at a full pan, 20 * log10(255 / 161), about 4 dB. The loop runs past 1 on both
// sides so that the clamp is covered, and a side at 0 would make the gap infinite and fail.
TEST(StereoLevelsOfPan, NoPanLeavesMoreThan6DbBetweenTheEars) {
  for (float pan = -1.5f; pan <= 1.5f; pan += 0.05f) {
    const StereoLevels levels = engine::sdl::stereoLevels(pan);
    const double apart = 20 * std::log10(double(std::max(levels.left, levels.right)) /
                                         std::min(levels.left, levels.right));
    EXPECT_LE(apart, 6.0) << pan;
  }
}

TEST(MixerVolumeOfGain, ScalesToTheMixersRange) {
  EXPECT_EQ(engine::sdl::mixerVolume(1), MIX_MAX_VOLUME);
  EXPECT_EQ(engine::sdl::mixerVolume(0.5f), 64);
  EXPECT_EQ(engine::sdl::mixerVolume(0), 0);
  EXPECT_EQ(engine::sdl::mixerVolume(2), MIX_MAX_VOLUME);
  EXPECT_EQ(engine::sdl::mixerVolume(-1), 0);
}

TEST_F(AudioTest, PanAndGainReachTheMixedOutput) {
  MixerAudio audio(h.assets(), h.runner.events());
  ASSERT_TRUE(audio.hasDevice());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The meter reads raw 16-bit stereo pairs, so any other output format would make its peaks
  // meaningless.
  Mix_QuerySpec(&frequency, &format, &channels);
  ASSERT_EQ(format, AUDIO_S16SYS);
  ASSERT_EQ(channels, 2);
  OutputMeter meter;
  struct Case {
    float pan, gain;
  };
  for (const Case& c :
       {Case{0, 1}, Case{1, 1}, Case{-1, 1}, Case{0.5f, 0.5f}, Case{-0.25f, 0.8f}}) {
    audio.stopAllEffects();
    meter.reset();
    // The effect loops, so it cannot run out while the meter waits for its buffers.
    ASSERT_GT(audio.playEffect("sound/tone.wav", true, 1.0f, c.pan, c.gain), 0);
    const auto [left, right] = meter.peaksAfter(4);
    const StereoLevels levels = engine::sdl::stereoLevels(c.pan);
    // Taken through mixerVolume so that the expected value has the same whole-number step as the
    // mixer. For pan and gain 0.5 this is 64 / 128, giving 8000 * 0.5 * 203 / 255, about 3184, on
    // the left and 4000 on the right, within 160.
    const double volume = engine::sdl::mixerVolume(c.gain) / double{MIX_MAX_VOLUME};
    EXPECT_NEAR(left, kAmplitude * volume * levels.left / 255, kAmplitude * 0.02) << c.pan;
    EXPECT_NEAR(right, kAmplitude * volume * levels.right / 255, kAmplitude * 0.02) << c.pan;
  }
}

TEST_F(AudioTest, SpeechIsHeardFromTheFrontWhateverItsPan) {
  h.files.text("sound/voice.wav", squareWave());
  // The list must be in place before the audio object is built, which is when a missing one is
  // reported. The voice holds the same wave as the tone, so only its being listed can explain a
  // different balance.
  h.files.text(engine::sdl::kSpeechList, "sound/juz1/ba.mp3\nsound/voice.wav\n");
  MixerAudio audio(h.assets(), h.runner.events());
  ASSERT_TRUE(audio.hasDevice());
  OutputMeter meter;
  for (float pan : {1.0f, -1.0f, 0.5f}) {
    audio.stopAllEffects();
    meter.reset();
    ASSERT_GT(audio.playEffect("sound/voice.wav", true, 1.0f, pan, 1.0f), 0);
    const auto [left, right] = meter.peaksAfter(4);
    EXPECT_NEAR(left, kAmplitude, kAmplitude * 0.02) << pan;
    EXPECT_NEAR(right, kAmplitude, kAmplitude * 0.02) << pan;
  }
  // A sound that is not speech keeps its balance.
  audio.stopAllEffects();
  meter.reset();
  ASSERT_GT(audio.playEffect("sound/tone.wav", true, 1.0f, 1.0f, 1.0f), 0);
  const auto [left, right] = meter.peaksAfter(4);
  EXPECT_NEAR(left, kAmplitude * 161 / 255, kAmplitude * 0.02);
  EXPECT_NEAR(right, kAmplitude, kAmplitude * 0.02);
}

TEST_F(AudioTest, WithoutASpeechListEverySoundFollowsItsPanAfterOneLine) {
  MixerAudio audio(h.assets(), h.runner.events());
  ASSERT_TRUE(audio.hasDevice());
  // Nothing has been played yet, so the line comes from building the object and not from the first
  // sound.
  EXPECT_EQ(count(h.lines("log"), std::string("no sound list: ") + engine::sdl::kSpeechList +
                                      ": missing; voices follow their pan"),
            1);
}

TEST_F(AudioTest, AnEffectIsDecodedOnceAndPausesAndStopsWithTheOthers) {
  MixerAudio audio(h.assets(), h.runner.events());
  ASSERT_TRUE(audio.hasDevice());
  const int first = audio.playEffect("sound/tone.wav", true, 1, 0, 1);
  const int second = audio.playEffect("sound/tone.wav", true, 1, 0, 1);
  EXPECT_NE(first, second);
  // Mix_Playing(-1) counts the channels in use, and a paused channel still counts as playing.
  EXPECT_EQ(Mix_Playing(-1), 2);
  // Both channels play the same decoded sound.
  std::vector<Mix_Chunk*> chunks;
  // Idle channels are passed over because Mix_GetChunk can still return the chunk a channel played
  // last.
  for (int channel = 0; channel < MixerAudio::kChannels; ++channel)
    if (Mix_Playing(channel)) chunks.push_back(Mix_GetChunk(channel));
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(chunks[0], chunks[1]);
  // SDL_mixer marks a channel paused with the time of the pause, and a time of 0 reads as
  // "not paused": in a process that has just started SDL, let its millisecond clock begin.
  while (SDL_GetTicks() == 0) {
  }
  audio.pauseAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 2);
  audio.resumeAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 0);
  audio.stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, MusicLoopsPausesResumesStopsAndHasItsVolume) {
  MixerAudio audio(h.assets(), h.runner.events());
  ASSERT_TRUE(audio.hasDevice());
  audio.setBackgroundMusicVolume(0.5f);
  audio.playBackgroundMusic("sound/tone.wav", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  // A volume of -1 asks for the current one without changing it. The volume was set before the
  // music started and must survive the start.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  audio.pauseBackgroundMusic();
  // Paused music counts as not playing here, unlike SDL_mixer's own Mix_PlayingMusic, which
  // ignores the pause.
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, AMissingFilePlaysNothingAndIsLoggedOnce) {
  MixerAudio audio(h.assets(), h.runner.events());
  ASSERT_TRUE(audio.hasDevice());
  EXPECT_EQ(audio.playEffect("sound/none.mp3", false, 1, 0, 1), 0);
  EXPECT_EQ(audio.playEffect("sound/none.mp3", false, 1, 0, 1), 0);
  audio.playBackgroundMusic("sound/none-theme.mp3", true);
  audio.playBackgroundMusic("sound/none-theme.mp3", true);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  const auto logs = h.lines("log");
  // The two names do not contain each other, so each count sees only its own file's line.
  EXPECT_EQ(count(logs, "missing sound: sound/none.mp3"), 1);
  EXPECT_EQ(count(logs, "missing sound: sound/none-theme.mp3"), 1);
}

TEST_F(AudioTest, WithoutADeviceEverythingGoesOnSilentlyAfterOneLine) {
  // An override: the environment (SDL_AUDIODRIVER=dummy) would win over a plain hint.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-device", SDL_HINT_OVERRIDE);
  MixerAudio audio(h.assets(), h.runner.events());
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audio.playEffect("sound/tone.wav", false, 1, 0, 1), 0);
  audio.playEffect("sound/none.mp3", false, 1, 0, 1);
  audio.pauseAllEffects();
  audio.resumeAllEffects();
  audio.stopAllEffects();
  audio.playBackgroundMusic("sound/tone.wav", true);
  audio.setBackgroundMusicVolume(1);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.shutdown();
  const auto logs = h.lines("log");
  // The single line also shows that, with no device, neither the missing file nor the absent
  // speech list is logged.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("audio: no sound device"), std::string::npos);
}

// The window opens the device after its first frame: what was asked for until then starts as it
// opens, as it stood when the device opened.
TEST_F(AudioTest, WhatIsAskedForBeforeALaterOpeningStartsWhenTheDeviceOpens) {
  struct Case {
    const char* what;
    void (*before)(MixerAudio&);
    int playing, paused;
    bool music;
    int musicVolume;  // -1: not set, not looked at
  };
  const Case cases[] = {
      {"stopped before",
       [](MixerAudio& a) {
         a.playEffect("sound/tone.wav", true, 1, 0, 1);
         a.playBackgroundMusic("sound/tone.wav", true);
         a.stopAllEffects();
         a.stopBackgroundMusic();
       },
       0, 0, false, -1},
      {"paused before",
       [](MixerAudio& a) {
         a.playEffect("sound/tone.wav", true, 1, 0, 1);
         a.playEffect("sound/tone.wav", true, 1, 0, 1);
         a.pauseAllEffects();
         a.playBackgroundMusic("sound/tone.wav", true);
         a.pauseBackgroundMusic();
       },
       2, 2, false, -1},
      {"an effect and music",
       [](MixerAudio& a) {
         a.playEffect("sound/tone.wav", true, 1, 0, 1);
         a.setBackgroundMusicVolume(0.5f);
         a.playBackgroundMusic("sound/tone.wav", true);
       },
       1, 0, true, 64},
  };
  while (SDL_GetTicks() == 0) {
  }
  for (const Case& c : cases) {
    MixerAudio audio(h.assets(), h.runner.events(), MixerAudio::Opening::Later);
    EXPECT_FALSE(audio.hasDevice()) << c.what;
    c.before(audio);
    // Before there is a device, the answer comes from what was asked for, so it must be the same
    // before and after opening.
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.music) << c.what;
    audio.open();
    ASSERT_TRUE(audio.hasDevice()) << c.what;
    // In the paused case both effects start and are held: 2 channels playing and the same 2
    // paused.
    EXPECT_EQ(Mix_Playing(-1), c.playing) << c.what;
    EXPECT_EQ(Mix_Paused(-1), c.paused) << c.what;
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.music) << c.what;
    if (c.musicVolume >= 0) {
      EXPECT_EQ(Mix_VolumeMusic(-1), c.musicVolume) << c.what;
    }
  }
}

TEST_F(AudioTest, AnEffectAskedForBeforeTheDeviceOpensIsHeardWithItsPanAndGain) {
  MixerAudio audio(h.assets(), h.runner.events(), MixerAudio::Opening::Later);
  // A request made before opening gets a positive id, whereas one made with no device or after
  // shutdown gets 0.
  EXPECT_GT(audio.playEffect("sound/tone.wav", true, 1, 1, 0.5f), 0);
  audio.open();
  ASSERT_TRUE(audio.hasDevice());
  OutputMeter meter;
  const auto [left, right] = meter.peaksAfter(4);
  // Left is 8000 * 0.5 * 161 / 255, about 2525, and right is 4000: pan and gain are kept with the
  // waiting request.
  EXPECT_NEAR(left, kAmplitude * 0.5 * 161 / 255, kAmplitude * 0.02);
  EXPECT_NEAR(right, kAmplitude * 0.5, kAmplitude * 0.02);
}

// Shutdown is final: a later open does nothing, the waiting effect is dropped, and no line is
// logged about a missing device.
TEST_F(AudioTest, ShutDownBeforeItOpensTheDeviceNeverOpens) {
  MixerAudio audio(h.assets(), h.runner.events(), MixerAudio::Opening::Later);
  audio.playEffect("sound/tone.wav", true, 1, 0, 1);
  audio.shutdown();
  audio.open();
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audio.playEffect("sound/tone.wav", false, 1, 0, 1), 0);
  EXPECT_TRUE(h.lines("log").empty());
}

TEST_F(AudioTest, AfterShutdownNothingPlays) {
  MixerAudio audio(h.assets(), h.runner.events());
  ASSERT_TRUE(audio.hasDevice());
  audio.shutdown();
  EXPECT_EQ(audio.playEffect("sound/tone.wav", false, 1, 0, 1), 0);
  audio.playBackgroundMusic("sound/tone.wav", true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // A second shutdown must do no harm, and the object's destructor still runs after it.
  audio.shutdown();
}

}  // namespace
