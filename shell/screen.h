// What every screen shares: the director and its services, the visible size and the margin
// of the 1280 x 768 design frame centred in it, delayed steps, the click and the pulse that
// answer a touch, the Back key, and the screen's one way out.
//
// A new screen touches:
// - its class, one header and source in its folder (menus/, learning/, play/), built in
//   `build()` and reached only through its way in, declared in shell/navigation.h and
//   defined beside the class;
// - its name in the start table of the command line (shell/start_screen.cpp);
// - its pictures, drawn in a module of tools/assetgen/pictures/, and every asset name it asks
//   for in the asset-name list of tests/assets/asset_names_test.cpp;
// - the parts of the asset tree it needs on the web, a row of shell/screen_parts.cpp (a new
//   folder of pictures or voices: a line of web/asset-parts.txt);
// - its tests, in the tests/ folder named after its source folder, and its ways out as rows
//   of the table in tests/shell/leave_once_test.cpp.
//
// Leaving: a way out starts with `beginLeaving()`, and a screen leaves at most once: once a
// way out has begun, every later one does nothing, and the voice and music steps still
// pending (`soundAfter`) end there, and music lowered under a voice (`speak`) comes back.
// Press effects already running play on.
//
// Back during a transition: the director keeps a Back key released while the transition that
// brings a screen in runs and hands it over when the transition ends; a screen that has begun
// to leave by then does not hear it.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "shell/music_under_voices.h"

inline constexpr engine::Size kDesignSize{1280.0f, 768.0f};
inline constexpr const char* kClickSound = "sound/sfx-click.mp3";

// How a screen answers the keys that lead back.
struct BackPolicy {
  // The key codes that run the back action: Back (6), on some screens Backspace (7) too.
  std::vector<int> keys{engine::kKeyBack};
  // Whether the key event is marked handled, so that no other listener sees it.
  bool marksKeyHandled = false;
  // Whether the back button shows its press for a key as well as for a touch.
  bool pressForKey = false;
};

class Screen : public engine::Layer {
 public:
  // A new scene holding one newly built screen of type T; T(Director&, args...) makes it. Where
  // the parts of the asset tree it needs have not all arrived (shell/screen_parts.h), a
  // stand-in that waits for them instead, which builds the screen and brings it in then.
  template <class T, class... Args>
  static engine::ScenePtr sceneWith(engine::Director& director, Args&&... args) {
    return sceneWhenArrived(director, std::make_shared<T>(director, std::forward<Args>(args)...));
  }

  // Runs the back action when a key of the policy is released (see `handleBack`).
  void onKeyReleased(engine::KeyEvent& event) override;

 protected:
  explicit Screen(engine::Director& director);

  // Builds the screen's nodes; runs once, right after construction or once what the screen
  // needs has arrived.
  virtual void build() = 0;
  // A new scene holding `screen`, built now.
  static engine::ScenePtr sceneOf(engine::Director& director, std::shared_ptr<Screen> screen);

  engine::Director& director() { return director_; }
  engine::Assets& assets() { return director_.assets(); }
  engine::Audio& audio() { return director_.audio(); }
  engine::KeyValueStore& store() { return director_.store(); }
  engine::Log& log() { return director_.log(); }

  // Plays a sound effect once, at pitch 1.0 and gain 1.0.
  void playEffect(const std::string& file, float pan);
  // Plays a voice-over like an effect, with the music lowered under it (MusicUnderVoices).
  void speak(const std::string& file, float pan) { musicUnderVoices_.speak(file, pan); }
  // The middle of the sky-and-meadow picture "menu/bg.png", as much of it as the screen shows.
  void addBackgroundCut();
  // The common click; pan 0.0 is the centre, 1.0 the right.
  void click(float pan = 0.0f) { playEffect(kClickSound, pan); }

  // Runs `step` on this layer after `seconds`. Stopping the layer's actions cancels it, and it
  // dies with the screen.
  void after(double seconds, std::function<void()> step);
  // A voice or music step: like `after`, and it also ends when the screen begins to leave.
  void soundAfter(double seconds, std::function<void()> step);

  // Keys of `policy` run `onBack`, the screen's back action; the back action then knows it
  // came from a key (`backFromButton`). Call it while building: until a key is released, a
  // back action comes from the on-screen button.
  void handleBack(BackPolicy policy, std::function<void()> onBack);
  // Whether the back action under way came from the on-screen button.
  bool backFromButton() const;
  // The back button's pulse, when a touch started the back action or the policy wants the
  // press for keys too.
  void pressBackButton(engine::Node& button);

  // Begins the screen's way out: true the first time, false once a way out is under way, and
  // the caller then does nothing at all. Ends the pending voice and music steps, and brings
  // back music that a voice had lowered.
  bool beginLeaving();
  // The next screen refused to open after all: the screen stays and may be left again.
  void stayAfterAll() { leaving_ = false; }
  bool isLeaving() const { return leaving_; }

  engine::Size visibleSize;
  // The lower-left corner of the design frame centred in the visible area.
  engine::Vec2 margin;

 private:
  static engine::ScenePtr sceneWhenArrived(engine::Director& director,
                                           std::shared_ptr<Screen> screen);

  engine::Director& director_;
  BackPolicy backPolicy_;
  std::function<void()> onBack_;
  std::vector<engine::ActionPtr> soundSteps_;
  MusicUnderVoices musicUnderVoices_;
  bool leaving_ = false;
};

// Touch feedback on a button: scale to 0.8 over 0.1 s, then back to 1.0 over 0.1 s.
engine::ActionPtr pulse();
