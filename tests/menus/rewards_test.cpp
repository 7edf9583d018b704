/*
 * Drives the costume room on a virtual clock and compares what it shows, logs and stores with
 * fixed expectations. Stored costumes go in before the scene is built, because the room dresses
 * its character from them. Then the tests tap tabs, items or a way back, and look at pictures,
 * positions, ticks and time-stamped event lines. Items are told apart by a tag from 1 to 12, since
 * their buttons share one picture. The last tests go through the main menu as well, to see that a
 * choice outlives the room and stays with its character and its child.
 */
#include "menus/rewards.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/button.h"
#include "menu_cases.h"
#include "menus/main_menu.h"
#include "shell/globals.h"
#include "shell/stored_keys.h"
#include "tests/support/app_harness.h"

namespace {

using namespace menus_testing;
using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These values reach outside the test: they are passed to createScene, compared with opsiCostum,
// and written into tab picture names, so kGirl gives "b_peci2-1.png".
constexpr int kBoy = 1, kGirl = 2;
const char* const kItemButton = "menu/kostum/panelPilihan.png";

// The tests fill this by position, so the field order matters: {4, 2, 6, 6} is cap 4, boy's
// clothes 2, headscarf 6, girl's clothes 6. Empty braces mean the first of each.
struct Costume {
  int cap = 1, boyClothes = 1, headscarf = 1, girlClothes = 1;
};

// Writes straight into the harness's store. These writes must leave no "store" line in the event
// log, because tests such as ChoosingTheWornItemAgainKeepsItOnAndTicked expect the touch's write
// to be the only one.
void store(AppHarness& h, const Costume& c) {
  h.store.setBool("awal", true);
  h.store.setBool("bgmusic_play", true);
  h.store.setInt("peci1", c.cap);
  h.store.setInt("baju1", c.boyClothes);
  h.store.setInt("jilbab2", c.headscarf);
  h.store.setInt("baju2", c.girlClothes);
}

// The character's number as the tab pictures carry it: kBoy gives the "1" in "b_baju1-2.png".
std::string option(int character) {
  return std::to_string(character);
}

std::string bodyPicture(int character) {
  return character == kBoy ? "menu/character/badanCowok.png" : "menu/character/badanCewek.png";
}

// A costume room on the virtual clock, and ways to find and touch its items.
struct Room {
  // Public, and inherited by RoomTest, so fixture tests use `h` directly while the table tests
  // make a fresh Room for each case.
  AppHarness h;

  // The keys must be stored before the scene is created, or the character would not come up in
  // costume `c`. Without a wait beforehand the room starts at 0.000, the time several expected
  // lines carry.
  void enter(int character, const Costume& c = {}) {
    store(h, c);
    h.start(Rewards::createScene(h.director(), character));
  }
  engine::Node& body(int character) { return h.showing(bodyPicture(character)); }
  // Inside the room the clothes are child 0 and the headwear child 1 for both characters. On the
  // main menu the boy has them the other way round, so these two helpers fit the room only.
  engine::Node& clothesPicture(int character) { return *body(character).children()[0]; }
  engine::Node& headwearPicture(int character) { return *body(character).children()[1]; }

  // The item button with tag t: 1 to 6 headwear, 7 to 12 clothes.
  engine::Node& item(int tag) {
    // The lookup has to return buttons of the hidden group too, because ticksSeen and buttonsSeen
    // ask for all twelve tags whichever tab is open.
    for (auto* n : h.allShowing(kItemButton))
      if (n->tag() == tag) return *n;
    throw std::runtime_error("no item button " + std::to_string(tag));
  }
  // Child 0 of an item button is its tick and child 1 the costume picture, an order that
  // TwelveItemsStandInTwoColumnsWithItemSixTopLeft checks.
  engine::Node& tick(int tag) { return *item(tag).children()[0]; }
  // Touches the middle of an item button as a finger would: the hit test decides.
  void touchItem(int tag) {
    engine::Node& button = item(tag);
    const engine::Size s = button.contentSize();
    // A tap by picture name could not single out one of twelve equal buttons, so the button's own
    // middle is turned into a screen point. The item's tab must be open first for the touch to
    // mean anything.
    h.runner.tap(button.convertToWorldSpace({s.width / 2, s.height / 2}));
  }
  // Tags whose tick is seen now.
  std::vector<int> ticksSeen() {
    // Seen means visible along with its parents. The worn item of the closed tab keeps its tick
    // switched on, yet is left out here; use tick(t).isVisible() to ask about that one. Tags come
    // out in ascending order.
    std::vector<int> seen;
    for (int t = 1; t <= 12; ++t)
      if (tick(t).isVisibleInTree()) seen.push_back(t);
    return seen;
  }
  std::vector<int> buttonsSeen() {
    std::vector<int> seen;
    for (int t = 1; t <= 12; ++t)
      if (item(t).isVisibleInTree()) seen.push_back(t);
    return seen;
  }
  // A closed tab shows its "-1" picture and the open one its "-2", so each of these finds its tab
  // only while that tab is closed. The room opens on clothes, so headwearTab has to come before
  // clothesTab.
  void headwearTab(int character) { h.tap("menu/kostum/b_peci" + option(character) + "-1.png"); }
  void clothesTab(int character) { h.tap("menu/kostum/b_baju" + option(character) + "-1.png"); }
};

// Gives each TEST_F a new Room whose helpers can be called without a prefix.
struct RoomTest : ::testing::Test, Room {};

// --- Entering -----------------------------------------------------------------------------------

TEST(RoomEntry, ThePopupsBoyAndGirlButtonsOpenTheRoomForTheirCharacter) {
  const struct {
    const char* button;
    int character;
  } cases[] = {{"menu/kostum/kostumBoy.png", kBoy}, {"menu/kostum/kostumGirl.png", kGirl}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    AppHarness h;
    h.start(MainMenu::createScene(h.director()));
    h.wait(2.0);
    h.tap("menu/b_kostum.png");
    // The popup gets one second to come up, and the next tap falls at exactly 3.0, so the linesAt
    // checks below pick out what that single touch caused.
    h.waitUntil(3.0);
    h.tap(c.button);
    EXPECT_EQ(opsiCostum, c.character);
    EXPECT_THAT(h.linesAt("effects", 3.0), ElementsAre("stop-all"));
    EXPECT_THAT(h.linesAt("effect", 3.0), ElementsAre(kClick));
    EXPECT_THAT(h.linesAt("host", 3.0), ElementsAre("trackLayar \"Reward Page\""));
    EXPECT_THAT(h.linesAt("scene", 3.0), ElementsAre("Rewards"));
    EXPECT_THAT(h.linesAt("transition", 3.0), ElementsAre("fade 0.500"));
    EXPECT_TRUE(h.showing(bodyPicture(c.character)).isVisibleInTree());
  }
}

// --- The character ------------------------------------------------------------------------------

TEST(RoomBody, IsDressedFromTheStoredKeysOfItsCharacter) {
  // The stored numbers of the other character differ from the expected ones, so reading the wrong
  // keys shows: {4, 2, 6, 6} for the boy must give cap 4 and clothes 2, not 6. The last two rows
  // cover the girl's dress 1 at height 153 and another dress at 158.
  const struct {
    int character;
    Costume stored;
    const char* clothes;
    engine::Vec2 clothesAt;
    const char* headwear;
    engine::Vec2 headwearAt;
  } cases[] = {
      {kBoy,
       {4, 2, 6, 6},
       "menu/character/baju1-2.png",
       {129, 181},
       "menu/character/peci1-4.png",
       {129, 505}},
      {kBoy,
       {1, 1, 3, 3},
       "menu/character/baju1-1.png",
       {129, 181},
       "menu/character/peci1-1.png",
       {129, 505}},
      {kGirl,
       {5, 5, 3, 1},
       "menu/character/baju2-1.png",
       {110, 153},
       "menu/character/jilbab2-3.png",
       {113, 331}},
      {kGirl,
       {2, 2, 5, 6},
       "menu/character/baju2-6.png",
       {110, 158},
       "menu/character/jilbab2-5.png",
       {113, 331}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clothes);
    AppHarness h;
    store(h, c.stored);
    h.start(Rewards::createScene(h.director(), c.character));
    EXPECT_THAT(h.lines("host"), ElementsAre("0.000 trackLayar \"Reward Page\""));
    const auto& dressed = h.showing(bodyPicture(c.character)).children();
    ASSERT_EQ(dressed.size(), 2u);
    EXPECT_EQ(dressed[0]->currentPicture(), c.clothes);
    expectNear(dressed[0]->position(), c.clothesAt, "clothes");
    EXPECT_EQ(dressed[1]->currentPicture(), c.headwear);
    expectNear(dressed[1]->position(), c.headwearAt, "headwear");
  }
}

// Runs the layout check once at the design size and once on a larger, wider screen.
class RoomLayout : public ::testing::TestWithParam<engine::Size> {};

TEST_P(RoomLayout, FollowsTheDesignFrame) {
  AppHarness h(GetParam());
  store(h, {});
  h.start(Rewards::createScene(h.director(), kGirl));
  const engine::Size v = h.director().visibleSize();
  // Half of what the screen has beyond the 1280 by 768 design frame. At 1280x768 it is {0, 0}; if
  // all of 1920x1080 is visible it is {320, 156}, which puts the body at {688, 482}.
  const engine::Vec2 m{(v.width - 1280) / 2, (v.height - 768) / 2};

  auto* layer = h.director().runningScene()->children().front().get();
  // The body must be the layer's last child, with order 1, so that it is drawn over the panel and
  // background.
  EXPECT_EQ(layer->children().back()->currentPicture(), "menu/character/badanCewek.png");
  EXPECT_EQ(layer->children().back()->localZOrder(), 1);

  // The back button and the title are measured from the edges of the visible screen, not from the
  // design frame, so their places need their own picture sizes instead of `m`.
  const engine::Size back = h.showing("stage/b_back.png").contentSize();
  const engine::Size title = h.showing("menu/kostum/judul.png").contentSize();
  const struct {
    const char* picture;
    engine::Vec2 at;
  } placed[] = {
      {"menu/bg.png", {v.width / 2, v.height / 2}},
      {"stage/b_back.png", {back.width / 2 + 5, v.height - back.height / 2 - 5}},
      {"menu/character/badanCewek.png", m + engine::Vec2{368, 326}},
      {"menu/kostum/panelKostum2.png", m + engine::Vec2{772, 359}},
      {"menu/kostum/judul.png", {v.width / 2, v.height - title.height / 2 - 10}},
  };
  for (const auto& p : placed) expectNear(h.showing(p.picture).position(), p.at, p.picture);
  EXPECT_TRUE(dynamic_cast<engine::Menu*>(h.showing("stage/b_back.png").parent()));
}

INSTANTIATE_TEST_SUITE_P(Screens, RoomLayout,
                         ::testing::Values(engine::Size{1280, 768}, engine::Size{1920, 1080}),
                         [](const auto& info) {
                           // The cast to int keeps the decimal point of a float out of the name,
                           // which gives "1920x1080".
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

// --- The panel ----------------------------------------------------------------------------------

TEST_F(RoomTest, TwelveItemsStandInTwoColumnsWithItemSixTopLeft) {
  enter(kGirl, {1, 1, 4, 2});
  // Indexed by item number minus one and shared by both groups. Item 6 takes the top left at {120,
  // 399} and item 1 stands beside it; items 2 to 5 fill the two rows below.
  const engine::Vec2 place[] = {{275, 399}, {120, 254}, {275, 254},
                                {120, 109}, {275, 109}, {120, 399}};
  for (int t = 1; t <= 12; ++t) {
    SCOPED_TRACE("tag " + std::to_string(t));
    // Tags 7 to 12 are clothes 1 to 6: tag 9 is item 3, so it stands at place[2], {275, 254}, and
    // shows baju2-3.
    const int n = t <= 6 ? t : t - 6;
    engine::Node& button = item(t);
    EXPECT_EQ(button.parent()->currentPicture(), "menu/kostum/panelKostum2.png");
    expectNear(button.position(), place[n - 1], "button");
    const engine::Size b = button.contentSize();
    ASSERT_EQ(button.children().size(), 2u);
    EXPECT_EQ(button.children()[0]->currentPicture(), "menu/kostum/centang.png");
    expectNear(button.children()[0]->position(), {117, b.height - 17}, "tick");
    const std::string picture = t <= 6 ? "menu/kostum/jilbab2-" + std::to_string(n) + ".png"
                                       : "menu/kostum/baju2-" + std::to_string(n) + ".png";
    EXPECT_EQ(button.children()[1]->currentPicture(), picture);
    expectNear(button.children()[1]->position(), {b.width / 2, b.height / 2 - 5}, "picture");
  }
  EXPECT_THAT(buttonsSeen(), ElementsAre(7, 8, 9, 10, 11, 12));
  // Dress 2 is worn, and 6 + 2 gives tag 8. The headscarf's tick on tag 4 is not seen, because the
  // room opens on the clothes.
  EXPECT_THAT(ticksSeen(), ElementsAre(8));
  EXPECT_TRUE(tick(4).isVisible());  // the worn headscarf, hidden with its group
}

TEST(RoomTabs, SwitchTheGroupsAndTheirPicturesWithoutASound) {
  for (int character : {kBoy, kGirl}) {
    SCOPED_TRACE("option " + option(character));
    AppHarness room;
    store(room, {});
    room.start(Rewards::createScene(room.director(), character));
    const std::string o = option(character);
    const std::string panel = "menu/kostum/panelKostum2.png";
    const engine::Size p = room.showing(panel).contentSize();
    // Both tabs are looked up before any tap and held by reference, since a tap changes the
    // picture they could be found by. The later checks then follow the same two nodes.
    engine::Node& clothes = room.showing("menu/kostum/b_baju" + o + "-2.png");
    engine::Node& headwear = room.showing("menu/kostum/b_peci" + o + "-1.png");
    EXPECT_EQ(clothes.parent()->currentPicture(), panel);
    const engine::Size c = clothes.contentSize(), hw = headwear.contentSize();
    // Each tab sticks out to the right of the panel and overlaps it by 15. The headwear tab sits
    // one tab height further down, so tabs of equal height touch without a gap.
    expectNear(clothes.position(), {p.width + c.width / 2 - 15, p.height - c.height / 2 - 35},
               "clothes tab");
    expectNear(headwear.position(), {p.width + hw.width / 2 - 15, p.height - 1.5f * hw.height - 35},
               "headwear tab");

    room.tap("menu/kostum/b_peci" + o + "-1.png");
    EXPECT_EQ(clothes.currentPicture(), "menu/kostum/b_baju" + o + "-1.png");
    EXPECT_EQ(headwear.currentPicture(), "menu/kostum/b_peci" + o + "-2.png");
    // Collected in tree order and not sorted, so the check below also fixes the order in which the
    // buttons stand in the tree.
    std::vector<int> seen;
    for (auto* n : room.allShowing(kItemButton))
      if (n->isVisibleInTree()) seen.push_back(n->tag());
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 4, 5, 6));

    room.tap("menu/kostum/b_baju" + o + "-1.png");
    EXPECT_EQ(clothes.currentPicture(), "menu/kostum/b_baju" + o + "-2.png");
    EXPECT_EQ(headwear.currentPicture(), "menu/kostum/b_peci" + o + "-1.png");
    seen.clear();
    for (auto* n : room.allShowing(kItemButton))
      if (n->isVisibleInTree()) seen.push_back(n->tag());
    EXPECT_THAT(seen, ElementsAre(7, 8, 9, 10, 11, 12));
    EXPECT_THAT(room.lines("effect"), IsEmpty());
    EXPECT_THAT(room.lines("effects"), IsEmpty());
  }
}

// --- Choosing -----------------------------------------------------------------------------------

TEST(RoomChoice, WritesTheKeyAtOnceAndChangesThePicture) {
  // Each row picks an item other than the worn one, so that a tick has to move. Rows with empty
  // braces start from item 1.
  const struct {
    int character;
    int tag;
    Costume stored;
    const char* line;  // the store write
    const char* picture;
    engine::Vec2 at;
  } cases[] = {
      {kBoy, 5, {}, "set peci1=5", "menu/character/peci1-5.png", {129, 505}},
      {kBoy, 12, {}, "set baju1=6", "menu/character/baju1-6.png", {129, 181}},
      {kBoy, 7, {1, 3, 1, 1}, "set baju1=1", "menu/character/baju1-1.png", {129, 181}},
      {kGirl, 2, {}, "set jilbab2=2", "menu/character/jilbab2-2.png", {113, 331}},
      {kGirl, 9, {}, "set baju2=3", "menu/character/baju2-3.png", {110, 158}},
      {kGirl, 7, {1, 1, 1, 4}, "set baju2=1", "menu/character/baju2-1.png", {110, 153}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Room room;
    room.enter(c.character, c.stored);
    // Moves the touch to 1.000, apart from the lines that entering the room writes at 0.000.
    room.h.wait(1.0);
    if (c.tag <= 6) room.headwearTab(c.character);
    room.touchItem(c.tag);
    // This is the complete log in order: sounds stopped, click, log line, store write. For
    // headwear the tab was tapped at the same 1.000, so the match also shows that switching tabs
    // logs nothing.
    EXPECT_THAT(room.h.log(1.0),
                ElementsAre("1.000 effects stop-all", std::string("1.000 effect ") + kClick,
                            "1.000 log \"click yes\"", std::string("1.000 store ") + c.line));
    engine::Node& worn =
        c.tag <= 6 ? room.headwearPicture(c.character) : room.clothesPicture(c.character);
    EXPECT_EQ(worn.currentPicture(), c.picture);
    expectNear(worn.position(), c.at, "worn");
    // The tag of the item worn before: headwear n has tag n and clothes n has tag 6 + n. For the
    // girl's stored dress 4 that is 10, whose tick must go out when tag 7 is chosen.
    const int wasWorn =
        c.tag <= 6 ? (c.character == kBoy ? c.stored.cap : c.stored.headscarf)
                   : 6 + (c.character == kBoy ? c.stored.boyClothes : c.stored.girlClothes);
    EXPECT_THAT(room.ticksSeen(), ElementsAre(c.tag));
    EXPECT_FALSE(room.tick(wasWorn).isVisible());
  }
}

// Tag 9 is clothes 3, which the boy already wears. The touch must not take them off, and it still
// clicks and writes the same value again.
TEST_F(RoomTest, ChoosingTheWornItemAgainKeepsItOnAndTicked) {
  enter(kBoy, {2, 3, 1, 1});
  touchItem(9);
  EXPECT_THAT(h.lines("store"), ElementsAre("0.000 set baju1=3"));
  EXPECT_THAT(h.lines("effect"), ElementsAre(std::string("0.000 ") + kClick));
  EXPECT_EQ(clothesPicture(kBoy).currentPicture(), "menu/character/baju1-3.png");
  EXPECT_THAT(ticksSeen(), ElementsAre(9));
}

TEST_F(RoomTest, SwitchingTabsKeepsBothTicks) {
  enter(kBoy);
  touchItem(10);  // clothes 4
  headwearTab(kBoy);
  EXPECT_THAT(ticksSeen(), ElementsAre(1));
  touchItem(6);  // cap 6
  EXPECT_THAT(ticksSeen(), ElementsAre(6));
  EXPECT_TRUE(tick(10).isVisible());
  clothesTab(kBoy);
  EXPECT_THAT(ticksSeen(), ElementsAre(10));
  EXPECT_TRUE(tick(6).isVisible());
  // Leaves out 6 and 10, the two chosen items. It asks for the tick's own flag, so a stale tick in
  // the hidden group would be caught too.
  for (int t : {1, 2, 3, 4, 5, 7, 8, 9, 11, 12}) EXPECT_FALSE(tick(t).isVisible()) << t;
}

TEST(RoomClothesPlace, TheGirlsFirstDressSitsFiveLowerAndTheBoysNeverMoves) {
  const struct {
    int character;
    // The girl's list goes 2, 1, 5, 1 on purpose: the height must go 158, 153, 158, 153. A shift
    // applied on top of the previous place would drift by the third choice.
    std::vector<std::pair<int, engine::Vec2>> choices;  // clothes number, where it sits
  } cases[] = {
      {kGirl, {{2, {110, 158}}, {1, {110, 153}}, {5, {110, 158}}, {1, {110, 153}}}},
      {kBoy, {{2, {129, 181}}, {1, {129, 181}}, {6, {129, 181}}, {1, {129, 181}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("option " + option(c.character));
    Room room;
    room.enter(c.character);
    for (const auto& [n, at] : c.choices) {
      room.touchItem(6 + n);
      expectNear(room.clothesPicture(c.character).position(), at,
                 "option " + option(c.character) + " clothes " + std::to_string(n));
    }
  }
}

TEST_F(RoomTest, KeysNeverWrittenWearAndTickTheFirstCostume) {
  // Starts the scene without store(), so none of the costume keys is set by the test; the room
  // must fall back to item 1 in both groups. The later touch writes only the dress key, not the
  // headscarf's.
  h.start(Rewards::createScene(h.director(), kGirl));
  EXPECT_THAT(ticksSeen(), ElementsAre(7));
  EXPECT_TRUE(tick(1).isVisible());  // the headscarf, hidden with its group
  touchItem(8);
  EXPECT_THAT(ticksSeen(), ElementsAre(8));
  EXPECT_THAT(h.lines("store"), ElementsAre("0.000 set baju2=2"));
}

// --- Leaving ------------------------------------------------------------------------------------

TEST(RoomBack, TheButtonFadesToTheMenuAndTheKeySwitchesAtOnce) {
  const struct {
    bool byKey;
    const char* transition;
  } cases[] = {{false, "fade 0.500"}, {true, "none 0.000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transition);
    AppHarness h;
    store(h, {});
    h.start(Rewards::createScene(h.director(), kBoy));
    h.wait(1.0);
    h.runner.key(engine::kKeyBackspace);  // not a Back key here
    EXPECT_THAT(h.log(1.0), IsEmpty());
    if (c.byKey)
      h.runner.key(engine::kKeyBack);
    else
      h.tap("stage/b_back.png");
    const auto at = h.log(1.0);
    // Stops here if lines are missing, before the two are read by index. Both ways out stop the
    // sounds and click first; only the transition differs.
    ASSERT_GE(at.size(), 2u);
    EXPECT_EQ(at[0], "1.000 effects stop-all");
    EXPECT_EQ(at[1], std::string("1.000 effect ") + kClick);
    EXPECT_THAT(h.linesAt("scene", 1.0), ElementsAre("MainMenu"));
    EXPECT_THAT(h.linesAt("transition", 1.0), ElementsAre(c.transition));
  }
}

TEST(RoomAndMenu, EachCharacterKeepsItsOwnCostumeAndTheMenuShowsBoth) {
  AppHarness h;
  h.start(MainMenu::createScene(h.director()));
  // Half a second lets the menu settle, one second lets the popup come up, and the last half
  // second covers the 0.500 fade into the room.
  auto enterFromMenu = [&](const char* button) {
    h.wait(0.5);
    h.tap("menu/b_kostum.png");
    h.wait(1.0);
    h.tap(button);
    h.wait(0.5);
  };
  // Does the same as Room::touchItem on this test's own harness. A tag that is not found touches
  // nothing, and the stored values checked at the end then differ.
  auto choose = [&](int tag) {
    for (auto* n : h.allShowing(kItemButton))
      if (n->tag() == tag) {
        const engine::Size s = n->contentSize();
        h.runner.tap(n->convertToWorldSpace({s.width / 2, s.height / 2}));
      }
  };
  enterFromMenu("menu/kostum/kostumGirl.png");
  choose(9);  // dress 3
  // The room opens on clothes, so the headwear tab has to be opened before a headscarf can be
  // touched.
  h.tap("menu/kostum/b_peci2-1.png");
  choose(5);  // headscarf 5
  h.runner.key(engine::kKeyBack);

  enterFromMenu("menu/kostum/kostumBoy.png");
  // The girl's dress 3 must not have leaked to the boy, who still wears clothes 1.
  EXPECT_EQ(h.showing("menu/character/badanCowok.png").children()[0]->currentPicture(),
            "menu/character/baju1-1.png");
  choose(11);  // clothes 5
  h.tap("stage/b_back.png");
  h.wait(0.5);

  EXPECT_EQ(h.store.getInt("baju2"), 3);
  EXPECT_EQ(h.store.getInt("jilbab2"), 5);
  EXPECT_EQ(h.store.getInt("baju1"), 5);
  EXPECT_EQ(h.store.getInt("peci1"), 1);
  const auto& girl = h.showing("menu/character/badanCewek.png").children();
  EXPECT_EQ(girl[0]->currentPicture(), "menu/character/baju2-3.png");
  // On the menu the dress sits at x 109, while in the room it sits at 110, so the two expected
  // places can't be shared.
  expectNear(girl[0]->position(), {109, 158}, "girl's clothes on the menu");
  EXPECT_EQ(girl[1]->currentPicture(), "menu/character/jilbab2-5.png");
  const auto& boy = h.showing("menu/character/badanCowok.png").children();
  // The menu's boy has the headwear as child 0 and the clothes as child 1, the reverse of the girl
  // here and of both characters in the room.
  EXPECT_EQ(boy[0]->currentPicture(), "menu/character/peci1-1.png");
  EXPECT_EQ(boy[1]->currentPicture(), "menu/character/baju1-5.png");
}

// Each child dresses the characters of their own: what child 2 chooses is child 2's alone, and
// child 1 finds the menu as they left it.
TEST(RoomAndMenu, EachChildKeepsTheirOwnCostumes) {
  AppHarness h;
  // Written before anyone else plays, so cap 3 and clothes 2 belong to child 1.
  store(h, {3, 2, 1, 1});
  // Names the keys that are kept separately for each child. It comes before playAs and before any
  // scene reads a costume.
  h.director().setOwnedKeys(keys::childsOwn());
  ASSERT_EQ(h.director().children().add("Dua", kBoy).value(), 2);
  h.director().playAs(2);
  h.start(MainMenu::createScene(h.director()));
  // Child 2 has chosen nothing yet: the first costume of each.
  EXPECT_EQ(h.showing(bodyPicture(kBoy)).children()[1]->currentPicture(),
            "menu/character/baju1-1.png");
  h.wait(0.5);
  h.tap("menu/b_kostum.png");
  h.wait(1.0);
  h.tap("menu/kostum/kostumBoy.png");
  h.wait(0.5);
  for (auto* n : h.allShowing(kItemButton))
    if (n->tag() == 11) h.tap(*n);  // clothes 5
  h.tap("stage/b_back.png");
  h.wait(0.5);
  EXPECT_THAT(h.lines("store", 0),
              ::testing::Contains(::testing::EndsWith(" set baju1=5 child=2")));
  // Child 2's value lives under the key with "#2" added, while the plain key stays child 1's and
  // keeps its 2. The log line above names the plain key and adds "child=2" instead.
  EXPECT_EQ(h.store.getInt("baju1#2"), 5);
  EXPECT_EQ(h.store.getInt("baju1"), 2);
  EXPECT_EQ(h.showing(bodyPicture(kBoy)).children()[1]->currentPicture(),
            "menu/character/baju1-5.png");

  h.director().playAs(1);
  // The running menu was built while child 2 played, so a new one is built after the switch to
  // show child 1's cap 3 and clothes 2.
  h.director().replaceScene(MainMenu::createScene(h.director()));
  h.wait(0.1);
  const auto& boy = h.showing(bodyPicture(kBoy)).children();
  EXPECT_EQ(boy[0]->currentPicture(), "menu/character/peci1-3.png");
  EXPECT_EQ(boy[1]->currentPicture(), "menu/character/baju1-2.png");
}

}  // namespace
