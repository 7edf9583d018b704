// The whole app on the virtual clock (see harness.h) with the built asset tree, an in-memory store
// and the default settings: what screen tests drive. A fixture folder searched before the built
// tree lets a test put its own files (a catalogue, pictures of known sizes) in front of the shipped
// ones. The process-wide variables start fresh.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness.h"
#include "nodes.h"
#include "shell/app_delegate.h"
#include "shell/app_settings.h"
#include "shell/globals.h"
#include "shell/helper.h"
#include "shell/screen.h"

namespace testing_support {

struct AppHarness : Harness {
  explicit AppHarness(engine::Size frame = {1280, 768}) : Harness(frame, {HIJAIYAH_ASSET_DIR}) {
    settings::load(runner.settings());
    _Helper::KLIKBUTTON = 1;
    bab = sub_bab = opsiCostum = 0;
    director().setDesignResolution(kDesignSize, fitPolicyFor(frame));
  }

  engine::Scene& scene() {
    if (!director().runningScene()) throw std::runtime_error("no scene runs");
    return *director().runningScene();
  }
  // The screen of the running scene.
  engine::Node& screen() { return *scene().children().at(0); }

  // Runs a scene as the first one, as the splash would hand it over.
  void start(engine::ScenePtr scene) {
    ASSERT_TRUE(scene) << "the screen refused to open";
    director().runWithScene(std::move(scene));
  }
  void wait(double seconds) { runner.wait(seconds); }
  // Runs frames until the script's time is `time`.
  void waitUntil(double time) { runner.wait(time - runner.now()); }
  double now() const { return runner.now(); }
  void key(int keyCode) { runner.key(keyCode); }
  // Taps the n-th touchable node showing `picture`; fails the test when there is none.
  void tap(const std::string& picture, int n = 1) {
    ASSERT_TRUE(runner.tapNode(picture, n)) << "nothing touchable shows " << picture;
  }
  // Touches the middle of a node, as a finger would: whatever is on top there takes it.
  void tap(const engine::Node& node) {
    const engine::Size s = node.contentSize();
    runner.tap(node.convertToWorldSpace({s.width / 2, s.height / 2}));
  }
  bool touchable(const std::string& picture) { return runner.touchableCount(picture) > 0; }

  // Nodes of the running scene by the picture they show (see nodes.h).
  std::vector<engine::Node*> allShowing(const std::string& picture) {
    return director().runningScene() ? testing_support::allShowing(scene(), picture)
                                     : std::vector<engine::Node*>{};
  }
  engine::Node* findShowing(const std::string& picture) {
    return testing_support::findShowing(director(), picture);
  }
  engine::Node& showing(const std::string& picture) {
    return testing_support::showing(scene(), picture);
  }

  // Event lines of one kind at exactly time `t`, as "FIELDS".
  std::vector<std::string> linesAt(const std::string& kind, double t) const {
    std::vector<std::string> found;
    const std::string at = stamp(t) + " ";
    for (const auto& line : lines(kind, t))
      if (line.rfind(at, 0) == 0) found.push_back(line.substr(at.size()));
    return found;
  }
  // Whole event lines, "TIME KIND FIELDS", from the first one at or after `from` seconds.
  std::vector<std::string> log(double from = 0) const {
    return wholeLinesOf(runner.events(), {}, from);
  }
  // Whole event lines of the given kinds, in order, from `from` seconds on.
  std::vector<std::string> logOf(std::initializer_list<std::string> kinds, double from) const {
    return wholeLinesOf(runner.events(), kinds, from);
  }
  // Effects played from `from` seconds on, as "TIME FILE".
  std::vector<std::string> effects(double from = 0) const {
    std::vector<std::string> found;
    for (const auto& line : lines("effect", from))
      found.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
    return found;
  }
  // Log lines from `from` seconds on, as "TIME TEXT" without the quotes.
  std::vector<std::string> logLines(double from = 0) const {
    std::vector<std::string> found;
    for (const auto& line : lines("log", from)) {
      const auto space = line.find(' ');
      found.push_back(line.substr(0, space) + " " +
                      line.substr(space + 2, line.size() - space - 3));
    }
    return found;
  }
};

}  // namespace testing_support
