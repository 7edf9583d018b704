#include "shell/main_menu_scene.h"

#include "shell/screen.h"

namespace {

// A plain screen standing where the main menu will be.
class Placeholder : public Screen {
 public:
  explicit Placeholder(engine::Director& director) : Screen(director) {}

 protected:
  void build() override {}
};

}  // namespace

engine::ScenePtr createMainMenuScene(engine::Director& director) {
  return Screen::sceneWith<Placeholder>(director);
}
