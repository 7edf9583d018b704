// The monkey: a deterministic random player driving the whole app from the splash on the
// virtual clock. It touches whatever a touch can reach on the running screen, presses Back,
// sends the app to the background and back, and waits, so every screen is played, new ones
// included, without being named here. Every so often it checks that the screen can be left:
// a few Back presses, each given time to act, must bring the main menu back or end the app.
// Each time a screen is new (its scene running, its transition over) the nodes alive in the
// whole program must be about those the screen holds: what a screen gone keeps alive shows there
// at once. At the main menu they must still be about what the menu held when it was new: what
// piles up while a screen is shown shows there.
//
// A run is a series of launches sharing one store, as a child's days with the app are. Seeds
// and lengths come from HIJAIYAH_MONKEY_SEEDS (a count, default 3), HIJAIYAH_MONKEY_FIRST_SEED
// (default 1) and HIJAIYAH_MONKEY_ACTIONS (per seed, default 1000).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/headless/headless_runner.h"
#include "engine/headless/memory_store.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/random.h"
#include "shell/app_delegate.h"
#include "shell/app_settings.h"
#include "shell/globals.h"
#include "shell/helper.h"
#include "shell/screen.h"

namespace {

constexpr const char* kMainMenu = "MainMenu";
// Past the splash and the menu's fade-in.
constexpr double kSplashTime = 9;
// A launch ends after this many actions even when the app is never closed, so that the
// runner's own log stays small on long runs.
constexpr int kActionsPerLaunch = 2000;
constexpr int kActionsBetweenChecks = 60;
// Back presses allowed to reach the main menu, and the time each is given: the deepest screen
// is a lesson two steps from the menu, behind popups that slide for up to a second.
constexpr int kBackPressesToLeave = 8;
constexpr double kTimePerBackPress = 3;
// Nodes that may be alive beyond what a screen held when it was new: none belongs anywhere
// else, but a node held for a moment (an action's last step) is no leak. The smallest screen
// left behind, or one popup built again, is several times this.
constexpr std::size_t kNodeSlack = 4;

int fromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::max(1, std::atoi(text)) : fallback;
}

class Monkey {
 public:
  explicit Monkey(unsigned seed) : seed_(seed), dice_(seed) {}

  void play(int actions) {
    for (int launch = 0; done_ < actions && !::testing::Test::HasFailure(); ++launch)
      playOneLaunch(launch, std::min(kActionsPerLaunch, actions - done_));
  }

  int done() const { return done_; }
  int launches() const { return launches_; }
  int newScreens() const { return newScreens_; }
  std::size_t fewestMenuNodes() const { return fewestMenuNodes_.value_or(0); }
  std::size_t mostMenuNodes() const { return mostMenuNodes_; }
  // The most nodes seen alive outside a screen when it was new.
  std::size_t mostOutside() const { return mostOutside_; }
  // "MainMenu 812, Rewards 95, ...": where the actions were played.
  std::string screensPlayed() const {
    std::string text;
    for (const auto& [name, count] : actionsOn_)
      text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
    return text;
  }

 private:
  struct Launch {
    Launch(engine::KeyValueStore& store, unsigned seed)
        : random(seed), runner(out, {1280, 768}, store, {HIJAIYAH_ASSET_DIR}, random) {
      settings::load(runner.settings());
      // The process-wide variables start as a fresh program has them.
      _Helper::KLIKBUTTON = 1;
      bab = sub_bab = opsiCostum = 0;
    }
    engine::Random random;
    std::ostringstream out;
    engine::headless::HeadlessRunner runner;
    AppDelegate app;
  };

  void playOneLaunch(int launch, int actions) {
    ++launches_;
    Launch l(store_, seed_ * 1000 + static_cast<unsigned>(launch));
    launch_ = &l;
    l.runner.launch(l.app);
    wait(kSplashTime);
    for (int i = 0; i < actions && !ended() && !::testing::Test::HasFailure(); ++i) {
      ++actionsOn_[screen()];
      act();
      ++done_;
      if (done_ % kActionsBetweenChecks == 0) checkTheScreenCanBeLeft();
    }
    l.runner.quit();
    launch_ = nullptr;
    newest_ = nullptr;
  }

  // Lets `seconds` pass a frame at a time, looking at each new screen the moment it is new: once
  // a frame has run since it came, for until then the screen it replaced is still let go of.
  void wait(double seconds) {
    constexpr double kFrame = engine::headless::HeadlessRunner::kFrameTime;
    const double end = runner().now() + seconds;
    while (!ended() && runner().now() + kFrame <= end + 1e-9) {
      const bool framesRun = runner().director().isAnimating();
      runner().wait(kFrame);
      if (framesRun) lookAtANewScreen();
    }
    if (!ended()) runner().wait(std::max(0.0, end - runner().now()));
  }

  void lookAtANewScreen() {
    auto* scene = runner().director().runningScene();
    if (!scene || scene == newest_ || runner().director().inTransition() || ended()) return;
    newest_ = scene;
    ++newScreens_;
    const std::size_t held = nodesIn(*scene);
    heldWhenNew_ = held;
    const std::size_t live = engine::Node::liveCount();
    const std::size_t outside = live > held ? live - held : 0;
    mostOutside_ = std::max(mostOutside_, outside);
    if (outside > kNodeSlack)
      ADD_FAILURE() << "seed " << seed_ << ", action " << done_ << ": " << live
                    << " nodes alive when " << screen() << " is new, which holds " << held
                    << ": nodes are kept after their screen has gone\n"
                    << recent();
  }

  static std::size_t nodesIn(const engine::Node& node) {
    std::size_t n = 1;
    for (const auto& child : node.children()) n += nodesIn(*child);
    return n;
  }

  engine::headless::HeadlessRunner& runner() { return launch_->runner; }
  bool ended() { return runner().director().hasEnded(); }

  int roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(dice_); }
  float between(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(dice_);
  }

  void act() {
    const int pick = roll(100);
    if (pick < 55) {
      touchSomethingTouchable();
    } else if (pick < 70) {
      const auto size = runner().director().visibleSize();
      touch({between(0, size.width), between(0, size.height)});
    } else if (pick < 82) {
      note("back");
      runner().key(engine::kKeyBack);
    } else if (pick < 86) {
      note("background, foreground");
      runner().background();
      wait(between(0, 3));
      runner().foreground();
    } else {
      const double seconds = between(0, 4);
      note("wait " + std::to_string(seconds));
      wait(seconds);
      return;
    }
    // Most actions come quickly one after another, as a child's do.
    wait(roll(4) == 0 ? between(0.5f, 2.5f) : between(0, 0.3f));
  }

  void touchSomethingTouchable() {
    auto* scene = runner().director().runningScene();
    if (!scene) return;
    const auto widgets = engine::touchableWidgets(*scene);
    if (widgets.empty()) return;
    engine::Widget* w = widgets[static_cast<std::size_t>(roll(static_cast<int>(widgets.size())))];
    const auto s = w->contentSize();
    touch(w->convertToWorldSpace({between(0, s.width), between(0, s.height)}),
          w->currentPicture().empty() ? w->name() : w->currentPicture());
  }

  void touch(engine::Vec2 at, const std::string& what = "") {
    note("tap " + std::to_string(at.x) + " " + std::to_string(at.y) +
         (what.empty() ? "" : " (" + what + ")"));
    runner().tap(at);
  }

  std::string screen() const {
    const auto& events = launch_->runner.events().events();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->kind == "scene") return it->fields;
    return "";
  }

  void checkTheScreenCanBeLeft() {
    runner().foreground();
    const std::string from = screen();
    for (int press = 0; press <= kBackPressesToLeave; ++press) {
      if (ended()) return;
      if (screen() == kMainMenu && !runner().director().inTransition()) {
        countMenuNodes();
        return;
      }
      if (press == kBackPressesToLeave) break;
      note("back (leaving " + screen() + ")");
      runner().key(engine::kKeyBack);
      wait(kTimePerBackPress);
    }
    ADD_FAILURE() << "seed " << seed_ << ", action " << done_ << ": " << kBackPressesToLeave
                  << " Back presses from " << from << " end on " << screen()
                  << ", not the main menu\n"
                  << recent();
  }

  void countMenuNodes() {
    // A menu not yet seen new has not had a frame: the screen it replaced is still let go of.
    if (newest_ != runner().director().runningScene()) return;
    const auto live = engine::Node::liveCount();
    fewestMenuNodes_ = std::min(live, fewestMenuNodes_.value_or(live));
    mostMenuNodes_ = std::max(mostMenuNodes_, live);
    if (live > heldWhenNew_ + kNodeSlack)
      ADD_FAILURE() << "seed " << seed_ << ", action " << done_ << ": " << live
                    << " nodes alive at the main menu, which held " << heldWhenNew_
                    << " when it was new: nodes pile up\n"
                    << recent();
  }

  void note(std::string action) {
    recent_.push_back(std::to_string(runner().now()) + " " + screen() + ": " + action);
    if (recent_.size() > 30) recent_.pop_front();
  }
  std::string recent() const {
    std::string text = "last actions:\n";
    for (const auto& line : recent_) text += "  " + line + "\n";
    return text;
  }

  unsigned seed_;
  std::mt19937 dice_;
  engine::headless::MemoryStore store_;
  Launch* launch_ = nullptr;
  engine::Scene* newest_ = nullptr;  // the screen last seen new
  std::size_t heldWhenNew_ = 0;      // the nodes it held then
  int done_ = 0;
  int launches_ = 0;
  int newScreens_ = 0;
  std::size_t mostOutside_ = 0;
  std::optional<std::size_t> fewestMenuNodes_;
  std::size_t mostMenuNodes_ = 0;
  std::deque<std::string> recent_;
  std::map<std::string, int> actionsOn_;
};

class MonkeyTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(MonkeyTest, EveryScreenCanBeLeftAndNothingPilesUp) {
  const int actions = fromEnvironment("HIJAIYAH_MONKEY_ACTIONS", 1000);
  Monkey monkey(GetParam());
  monkey.play(actions);
  EXPECT_EQ(monkey.done(), actions);
  std::printf(
      "monkey seed %u: %d actions over %d launches; %d screens new, with at most %zu nodes "
      "outside; %zu to %zu nodes at the main menu; %s\n",
      GetParam(), monkey.done(), monkey.launches(), monkey.newScreens(), monkey.mostOutside(),
      monkey.fewestMenuNodes(), monkey.mostMenuNodes(), monkey.screensPlayed().c_str());
}

const unsigned kFirstSeed = static_cast<unsigned>(fromEnvironment("HIJAIYAH_MONKEY_FIRST_SEED", 1));

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest,
                         ::testing::Range(kFirstSeed,
                                          kFirstSeed + static_cast<unsigned>(fromEnvironment(
                                                           "HIJAIYAH_MONKEY_SEEDS", 3))),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

}  // namespace
