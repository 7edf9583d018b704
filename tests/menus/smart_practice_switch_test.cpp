// The settings page's "Latihan pintar" switch: off on a new store, each touch turns it over and
// says so in words beside it, and the page shows what is stored when it is built again.
#include <gtest/gtest.h>

#include <string>

#include "engine/label.h"
#include "menus/setting.h"
#include "shell/stored_keys.h"
#include "tests/support/app_harness.h"

namespace {

using testing_support::AppHarness;

// The word beside the switch that says whether it is on: the last of its words.
std::string stateInWords(AppHarness& h) {
  std::string word;
  for (const auto& child : h.findShowing("menu/setting/b_pintar-on.png")
                               ? h.showing("menu/setting/b_pintar-on.png").children()
                               : h.showing("menu/setting/b_pintar-off.png").children())
    if (auto* label = dynamic_cast<const engine::Label*>(child.get())) word = label->string();
  return word;
}

TEST(SmartPracticeSwitch, OffUntilTouchedThenEachTouchTurnsItOver) {
  AppHarness h;
  h.start(Setting::createScene(h.director()));
  h.wait(2.0);
  EXPECT_TRUE(h.touchable("menu/setting/b_pintar-off.png"));
  EXPECT_FALSE(h.store.getBool(keys::kSmartPractice));
  EXPECT_EQ(stateInWords(h), "Mati");
  for (const bool on : {true, false, true}) {
    h.tap("latihan_pintar");
    EXPECT_EQ(h.store.getBool(keys::kSmartPractice), on);
    EXPECT_TRUE(h.touchable(on ? "menu/setting/b_pintar-on.png" : "menu/setting/b_pintar-off.png"));
    EXPECT_EQ(stateInWords(h), on ? "Nyala" : "Mati");
  }
  EXPECT_EQ(h.lines("effect").size(), 3u);  // a click each time
  h.director().replaceScene(Setting::createScene(h.director()));
  h.wait(2.0);
  EXPECT_TRUE(h.touchable("menu/setting/b_pintar-on.png"));
  EXPECT_EQ(stateInWords(h), "Nyala");
}

}  // namespace
