// The settings page's "Latihan pintar" switch: off on a new store, each touch turns it over,
// and the page shows what is stored when it is built again.
#include <gtest/gtest.h>

#include "menus/setting.h"
#include "shell/stored_keys.h"
#include "tests/support/app_harness.h"

namespace {

using testing_support::AppHarness;

TEST(SmartPracticeSwitch, OffUntilTouchedThenEachTouchTurnsItOver) {
  AppHarness h;
  h.start(Setting::createScene(h.director()));
  h.wait(2.0);
  EXPECT_TRUE(h.touchable("menu/setting/b_pintar-off.png"));
  EXPECT_FALSE(h.store.getBool(keys::kSmartPractice));
  for (const bool on : {true, false, true}) {
    h.tap("latihan_pintar");
    EXPECT_EQ(h.store.getBool(keys::kSmartPractice), on);
    EXPECT_TRUE(h.touchable(on ? "menu/setting/b_pintar-on.png" : "menu/setting/b_pintar-off.png"));
  }
  EXPECT_EQ(h.lines("effect").size(), 3u);  // a click each time
  h.director().replaceScene(Setting::createScene(h.director()));
  h.wait(2.0);
  EXPECT_TRUE(h.touchable("menu/setting/b_pintar-on.png"));
}

}  // namespace
