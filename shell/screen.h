// What every screen shares: the director and its services, the visible size and the margin
// of the 1280 x 768 design frame centred in it, the one-shot sound effect, and the pulse
// that answers a touch on a button.
#pragma once

#include <memory>
#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layer.h"

inline constexpr engine::Size kDesignSize{1280.0f, 768.0f};
inline constexpr const char* kClickSound = "sound/sfx-click.mp3";

class Screen : public engine::Layer {
 public:
  // A new scene holding one newly built screen of type T; T(Director&, args...) builds it.
  template <class T, class... Args>
  static engine::ScenePtr sceneWith(engine::Director& director, Args&&... args) {
    auto scene = engine::Scene::create(director.visibleSize());
    auto screen = std::make_shared<T>(director, std::forward<Args>(args)...);
    static_cast<Screen&>(*screen).build();
    scene->addChild(screen);
    return scene;
  }

 protected:
  explicit Screen(engine::Director& director);

  // Builds the screen's nodes; runs once, right after construction.
  virtual void build() = 0;

  engine::Director& director() { return director_; }
  engine::Assets& assets() { return director_.assets(); }
  engine::Audio& audio() { return director_.audio(); }
  engine::KeyValueStore& store() { return director_.store(); }
  engine::Log& log() { return director_.log(); }

  // Plays a sound effect once, at pitch 1.0 and gain 1.0.
  void playEffect(const std::string& file, float pan);

  engine::Size visibleSize;
  // The lower-left corner of the design frame centred in the visible area.
  engine::Vec2 margin;

 private:
  engine::Director& director_;
};

// Touch feedback on a button: scale to 0.8 over 0.1 s, then back to 1.0 over 0.1 s.
engine::ActionPtr pulse();
