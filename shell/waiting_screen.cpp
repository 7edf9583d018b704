#include "shell/waiting_screen.h"

#include <utility>

#include "engine/layer.h"
#include "shell/loading_stars.h"
#include "shell/navigation.h"
#include "shell/screen.h"
#include "shell/screen_parts.h"

using namespace engine;

namespace {

constexpr const char* kArrivalCheck = "arrival";
// The stars stand where the splash shows them under its title, a little higher: here nothing
// stands above them.
constexpr Vec2 kStarsAt{640, 300};
// Alone on the meadow, the stars are drawn larger than under the splash's title: the one thing
// to look at.
constexpr float kStarsScale = 1.5f;
// The main menu a child goes back to fades in as quickly as any Back does.
constexpr double kBackFade = 0.5;

class Menunggu : public Screen {
 public:
  Menunggu(Director& director, std::shared_ptr<Screen> screen, std::vector<std::string> parts)
      : Screen(director), screen_(std::move(screen)), parts_(std::move(parts)) {}

  static ScenePtr standIn(Director& director, std::shared_ptr<Screen> screen,
                          std::vector<std::string> parts) {
    auto scene = std::make_shared<StandInScene>(className(*screen), parts);
    scene->setContentSize(director.visibleSize());
    auto waiting = std::make_shared<Menunggu>(director, std::move(screen), std::move(parts));
    waiting->build();
    scene->addChild(std::move(waiting));
    return scene;
  }

 protected:
  // The meadow arrives with the main menu, before any screen can be waited for; on a white
  // page where it has not, the stars say the same.
  void build() override {
    addChild(
        SolidRect::create({0, 0}, {visibleSize.width, visibleSize.height}, {255, 255, 255, 255}));
    if (assets().arrived(screenParts("MainMenu"))) addBackgroundCut();
    auto stars = loadingStars(assets());
    stars->setPosition(margin + kStarsAt);
    stars->setScale(kStarsScale);
    addChild(stars);
    handleBack({}, [this] { giveUp(); });
    schedule([this](double) { openIfArrived(); }, 0, kArrivalCheck);
  }

 private:
  void openIfArrived() {
    if (!assets().arrived(parts_) || !beginLeaving()) return;
    unschedule(kArrivalCheck);
    const Transition kept = static_cast<StandInScene*>(parent())->keptTransition();
    director().replaceScene(sceneOf(director(), std::move(screen_)), kept);
  }

  // Waiting for the main menu itself, Back has nowhere else to go.
  void giveUp() {
    if (className(*screen_) == "MainMenu" || !beginLeaving()) return;
    unschedule(kArrivalCheck);
    auto menu = mainMenuScene(director());
    if (!menu) {
      stayAfterAll();
      schedule([this](double) { openIfArrived(); }, 0, kArrivalCheck);
      return;
    }
    click();
    director().replaceScene(std::move(menu), fade(kBackFade));
  }

  std::shared_ptr<Screen> screen_;
  std::vector<std::string> parts_;
};

}  // namespace

ScenePtr standInFor(Director& director, std::shared_ptr<Screen> screen,
                    std::vector<std::string> parts) {
  return Menunggu::standIn(director, std::move(screen), std::move(parts));
}
