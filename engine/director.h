// The director runs one scene at a time on the frame clock: it fits the design to the frame,
// steps every running node's actions and timers once per frame, replaces scenes at once or
// through a transition, routes touches and key releases to the running scene, and stops or
// restarts the frame loop.
//
// Timing: a frame advances everything by the same dt. An action or timer started during a
// frame (or while a scene is being built) first advances on the following frame, so a delay
// of d started at time T fires on the frame at T + d. A scene brought in by a transition
// starts running when the transition starts; the scene it replaces keeps running (drawn, its
// actions stepping, but taking no input) until the transition ends, and nothing of it runs
// afterwards. Nothing takes touches or keys while a transition runs; but a Back key (Back or
// Backspace) released meanwhile is kept, one at most, and goes to the new scene when the
// transition ends, so that a child need not press again. A scene replaced before its
// transition ends never hears it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/child_store.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/services.h"

namespace engine {

class Renderer;
class Widget;

enum class FitPolicy { FixedHeight, FixedWidth };

enum class TransitionKind { None, Fade, FlipAngular, SlideInLeft, PageTurn };

struct Transition {
  TransitionKind kind = TransitionKind::None;
  double duration = 0;
};

inline Transition fade(double d) {
  return {TransitionKind::Fade, d};
}
inline Transition flipAngular(double d) {
  return {TransitionKind::FlipAngular, d};
}
inline Transition slideInLeft(double d) {
  return {TransitionKind::SlideInLeft, d};
}
inline Transition pageTurn(double d) {
  return {TransitionKind::PageTurn, d};
}

// The event-log word of a transition kind: fade, flip, slide-left, page-turn or none.
const char* transitionName(TransitionKind kind);

// A scene that stands in for a screen whose files have not all arrived (a web page fetching the
// tree in parts): it comes in at once, with no transition, and keeps the transition it was
// asked for, to bring in the screen itself once they are there.
class StandInScene : public Scene {
 public:
  StandInScene(std::string screen, std::vector<std::string> parts)
      : screen_(std::move(screen)), parts_(std::move(parts)) {}
  // The class name of the screen it waits to open, and the parts of the tree that screen needs.
  const std::string& screen() const { return screen_; }
  const std::vector<std::string>& parts() const { return parts_; }
  const Transition& keptTransition() const { return kept_; }
  void keepTransition(const Transition& transition) { kept_ = transition; }

 private:
  std::string screen_;
  std::vector<std::string> parts_;
  Transition kept_;
};

// What the director reports as it goes; the headless event log listens here.
class DirectorObserver {
 public:
  virtual ~DirectorObserver() = default;
  virtual void sceneStarted(const std::string& screen, const Transition& transition) = 0;
  // A stand-in came in: `screen` waits for `parts`.
  virtual void waitStarted(const std::string& screen, const std::vector<std::string>& parts) = 0;
  virtual void frameLoopChanged(bool running) = 0;
  virtual void ended() = 0;
};

class Director {
 public:
  Director(Services services, Size frameSize);
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  Services& services() { return services_; }
  Audio& audio() { return services_.audio; }
  // The store as the child who plays now sees it (engine/child_store.h).
  KeyValueStore& store() { return store_; }
  Assets& assets() { return services_.assets; }
  Random& random() { return services_.random; }
  Log& log() { return services_.log; }
  Settings& settings() { return services_.settings; }
  History& history() { return services_.history; }
  Children& children();

  // --- Who is playing --------------------------------------------------------------------
  // The number of the child who plays now: 1 until another is chosen.
  int child() const { return child_; }
  void playAs(int number) { child_ = number; }
  // The keys each child owns (engine/child_keys.h); every other key is shared.
  void setOwnedKeys(OwnedKeys owned) { store_.setOwnedKeys(std::move(owned)); }
  void setObserver(DirectorObserver* observer) { observer_ = observer; }

  // --- The view and the fit of the design -------------------------------------------------
  bool hasView() const { return !viewName_.empty(); }
  void createView(const std::string& name) { viewName_ = name; }
  const std::string& viewName() const { return viewName_; }
  Size frameSize() const { return frameSize_; }
  void setFrameSize(Size size);
  void setDesignResolution(Size design, FitPolicy policy);
  Size designSize() const { return designSize_; }
  FitPolicy fitPolicy() const { return policy_; }
  // The visible area in design units; its origin is (0, 0).
  Size visibleSize() const { return visibleSize_; }
  Vec2 visibleOrigin() const { return {0, 0}; }
  // Frame pixels per design unit.
  float scaleFactor() const;

  // --- Scenes ----------------------------------------------------------------------------
  void runWithScene(ScenePtr scene);
  void replaceScene(ScenePtr scene, Transition transition = {});
  Scene* runningScene() const { return running_.get(); }
  bool inTransition() const { return outgoing_ != nullptr; }
  // Progress of the running transition, 0 to 1.
  double transitionProgress() const;
  const Transition& transition() const { return transition_; }
  Scene* outgoingScene() const { return outgoing_.get(); }

  // --- The frame loop --------------------------------------------------------------------
  void step(double dt);
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }
  std::uint64_t frames() const { return frame_; }
  // Seconds the frame loop has stepped (a frame counts from its start), and when on that clock
  // a touch last began or a key was last released, wherever it went: nothing before the first.
  double time() const { return time_; }
  std::optional<double> lastInputAt() const { return lastInputAt_; }
  // Ends the app: no frame runs afterwards.
  void end();
  bool hasEnded() const { return ended_; }

  // --- Input (visible-area design coordinates) -------------------------------------------
  void touchBegan(Vec2 point);
  void touchMoved(Vec2 point);
  void touchEnded(Vec2 point);
  void keyReleased(int keyCode);
  // Text the keyboard typed (UTF-8), for the field that asked for typing; nothing hears it
  // while no field asks. On the web page, whose own text field holds the whole line, the text
  // replaces what was typed before (`replacesAll`).
  void textTyped(const std::string& text, bool replacesAll = false);

  // --- Typing ------------------------------------------------------------------------------
  // A screen's text field asks for the keyboard while it is open, starting from `current`
  // (what the field already holds); the platform then opens its text input (on the web page
  // its own text field), and closes it once no field asks.
  void startTextInput(const std::string& current);
  void stopTextInput();
  bool textInputWanted() const { return textInputWanted_; }
  // What the field held when it asked for the keyboard.
  const std::string& textInputStart() const { return textInputStart_; }

  // --- Drawing ---------------------------------------------------------------------------
  void draw(Renderer& renderer);

 private:
  void startScene(ScenePtr scene, const Transition& transition);
  void finishTransition();
  void cancelTouch();
  void deliverKey(int keyCode);
  void drawScene(Renderer& renderer, Scene& scene, const Transform& placement);

  Services services_;
  int child_ = 1;
  ChildStore store_{services_.store, child_};
  DirectorObserver* observer_ = nullptr;
  std::string viewName_;
  Size frameSize_;
  Size designSize_{1280, 768};
  FitPolicy policy_ = FitPolicy::FixedWidth;
  Size visibleSize_{1280, 768};

  ScenePtr running_;
  ScenePtr outgoing_;
  Transition transition_;
  double transitionElapsed_ = 0;
  std::uint64_t transitionStartFrame_ = 0;
  std::vector<ScenePtr> retired_;   // left during this frame; released at its end
  std::optional<int> keptBackKey_;  // released during the transition, for the scene it brings

  bool textInputWanted_ = false;
  std::string textInputStart_;

  bool animating_ = true;
  bool ended_ = false;
  std::uint64_t frame_ = 0;
  double time_ = 0;
  std::optional<double> lastInputAt_;

  // The touch in progress.
  std::shared_ptr<Node> touched_;
  std::shared_ptr<Node> scroller_;
  Vec2 touchStart_;
  bool scrolling_ = false;
};

}  // namespace engine
