/*
 * Starts the app and carries it through background and foreground. Launch settles who plays, the
 * view and the design fit before any scene is built, then runs either the splash or the scene from
 * start_.
 */
#include "shell/app_delegate.h"

#include "shell/hello_world.h"
#include "shell/screen.h"
#include "shell/stored_keys.h"

engine::FitPolicy fitPolicyFor(engine::Size frame) {
  // A 1920 x 1080 frame gives rh 1.41 and rw 1.5, so the height is fixed; 1024 x 768 gives 1.0 and
  // 0.8, so the width is.
  const float rh = frame.height / kDesignSize.height;
  const float rw = frame.width / kDesignSize.width;
  return rh < rw ? engine::FitPolicy::FixedHeight : engine::FitPolicy::FixedWidth;
}

namespace {

// Child 1 plays unless a parent removed them: then the first of those who are left.
int firstChild(engine::Director& director) {
  // An unreadable or empty list falls back to kFirstChild.
  const auto all = director.children().all();
  return all && !all.value().empty() ? all.value().front().number : engine::kFirstChild;
}

}  // namespace

AppDelegate::~AppDelegate() {
  // Null if launching never ran; otherwise the player must still exist here.
  if (audio_) audio_->shutdown();
}

engine::SurfaceAttributes AppDelegate::surfaceAttributes() const {
  return {8, 8, 8, 8, 24, 8, 0};
}

bool AppDelegate::applicationDidFinishLaunching(engine::Director& director) {
  audio_ = &director.audio();
  director.setOwnedKeys(keys::childsOwn());
  director.playAs(startChild_ ? *startChild_ : firstChild(director));
  if (!director.hasView()) director.createView("lumorapa1");
  director.setDesignResolution(kDesignSize, fitPolicyFor(director.frameSize()));
  if (!start_) {
    director.runWithScene(HelloWorld::createScene(director));
    return true;
  }
  runFirstLaunchSetup(director.store());
  engine::ScenePtr scene = start_(director);
  // Checked before runWithScene, so a null scene never reaches the director.
  if (!scene) return false;
  director.runWithScene(std::move(scene));
  return true;
}

void AppDelegate::applicationDidEnterBackground(engine::Director& director) {
  director.stopAnimation();
  director.audio().pauseBackgroundMusic();
  director.audio().pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground(engine::Director& director) {
  director.startAnimation();
  director.audio().resumeBackgroundMusic();
  director.audio().resumeAllEffects();
}
