/*
 * Drives the game selection screen under a simulated clock: boxes flying in, music and voice on
 * entry, starting a game, leaving, and choosing a volume by its book. Selection supplies pictures
 * of known sizes and VolumeSelection adds a catalogue of three volumes with its voices. A test
 * prepares files and stored settings first, then calls open, lets time pass and compares the
 * stamped log lines, node positions or stored values. Many waits rest on one rhythm: a box sets
 * off every 0.3 s and needs 0.3 s to arrive.
 */
#include "play/stage_play.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "play/box_grid.h"
#include "play/game_registry.h"
#include "shell/stored_keys.h"
#include "tests/support/app_harness.h"
#include "tests/support/driven_app.h"
#include "tests/support/volume_catalogue.h"

namespace {

using testing::ElementsAre;
using testing_support::AppHarness;
using testing_support::kFrame;
using testing_support::stamp;

// The game selection with fixture pictures of known sizes in front of the built ones.
struct Selection : AppHarness {
  // The sizes are part of the tests: the slot test passes the same panel and box sizes to
  // gameBoxPlaces, so a change here must be made there as well.
  explicit Selection(engine::Size frame = {1280, 768}) : AppHarness(frame) {
    files.picture("stage/white.png", 1080, 560);
    files.picture("stage/box-bermain.png", 360, 220);
    files.picture("stage/t_bermain.png", 500, 100);
    files.picture("stage/b_back.png", 100, 90);
  }
  // Kept apart from the constructor so that a test can still change files, settings or music
  // before the screen is built.
  void open() { start(StagePlay::createScene(director())); }
  std::vector<engine::Node*> boxes() { return allShowing("stage/box-bermain.png"); }
};

TEST(GameSelection, BoxesFlyOutOfThePanelOneAfterAnotherToTheirSlots) {
  Selection h;
  h.open();
  const auto boxes = h.boxes();
  ASSERT_EQ(boxes.size(), games().size());
  // The places in the panel's own coordinates (tested on their own).
  const std::vector<BoxPlace> slots = gameBoxPlaces(games().size(), {1080, 560}, {360, 220});
  for (const auto* box : boxes) EXPECT_EQ(box->scale(), 0.0f);
  // Box i sets off at 0.3 * (i + 1) and arrives 0.3 s later: the first moves from 0.3 to 0.6 s,
  // the second from 0.6 to 0.9 s. One box's arrival is thus the next one's start.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE("box " + std::to_string(i));
    // The tag carries the box's index from 0, which ties the order of the boxes found to the order
    // of the games.
    EXPECT_EQ(boxes[i]->tag(), static_cast<int>(i));
    // Still waiting just before its turn, grown at its slot 0.3 s later.
    h.waitUntil(0.3 * static_cast<double>(i + 1) - kFrame);
    EXPECT_NEAR(boxes[i]->scale(), 0.0f, 1e-6);
    h.waitUntil(0.3 * static_cast<double>(i + 1) + 0.3);
    EXPECT_FLOAT_EQ(boxes[i]->scale(), slots[i].scale);
    testing_support::expectNear(boxes[i]->position(), slots[i].position, "slot");
    EXPECT_EQ(testing_support::findShowing(*boxes[i], games()[i].box.picture) != nullptr, true);
  }
}

TEST(GameSelection, TheVoiceOnEveryEntryAndTheThemeOnlyWhenWantedAndNotPlaying) {
  const struct {
    const char* name;
    bool musicWanted, musicPlaying;
    std::vector<std::string> music;
  } cases[] = {
      {"music wanted, none playing", true, false, {"0.000 play sound/theme.mp3 loop=1"}},
      {"music wanted, the theme playing", true, true, {}},
      {"music off", false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Selection h;
    h.store.setBool(keys::kMusicOn, c.musicWanted);
    // The theme is started before the screen opens, so that the screen finds it already playing.
    if (c.musicPlaying) h.director().audio().playBackgroundMusic("sound/theme.mp3", true);
    const double from = h.now();
    h.open();
    // Music started by the test is stamped at the same moment as `from` and so is counted too;
    // taking it off leaves just what the screen started.
    EXPECT_EQ(h.musicPlayback(from).size() - (c.musicPlaying ? 1 : 0), c.music.size());
    if (!c.music.empty()) {
      EXPECT_EQ(h.musicPlayback().back(), c.music.back());
    }
    // Checked in each case, so the voice does not depend on the music setting.
    EXPECT_THAT(h.effects(), ElementsAre("0.000 sound/judul_pilih_bermain.mp3"));
  }
}

TEST(GameSelection, TheFirstBoxStartsItsGameAndASecondTouchNothing) {
  Selection h;
  h.open();
  // At 1.5 s the fourth box has just arrived (0.3 * 4 + 0.3), so the boxes touched stand at their
  // slots.
  h.wait(1.5);
  const auto boxes = h.boxes();
  h.tap(*boxes[0]);
  // This touch comes at the same moment as the first, while the change of scene is under way; a
  // second scene line would show that it was not ignored.
  h.tap(*boxes[1]);
  h.wait(0.6);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 StagePlay", stamp(1.5) + " Play1"));
  EXPECT_EQ(h.lines("transition").back(), stamp(1.5) + " fade 0.500");
}

TEST(GameSelection, TheFourthBoxIsShownButStartsNothing) {
  Selection h;
  h.open();
  h.wait(1.5);
  // Taken after the entry voice, so that only sounds caused by the touch would be counted.
  const double before = h.now();
  h.tap(*h.boxes()[3]);
  h.wait(1.0);
  EXPECT_TRUE(h.boxes()[3]->isVisible());
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 StagePlay"));
  EXPECT_TRUE(h.effects(before).empty());
}

TEST(GameSelection, EachBoxIsNamedByItsGameAndStartsItUnlessItsRowDisablesIt) {
  for (const GameRow& game : games()) {
    SCOPED_TRACE(game.name);
    Selection h;
    h.open();
    // The last box arrives at 0.3 * n + 0.3; the extra 0.3 s leaves a margin however many games
    // are registered.
    h.wait(0.3 * static_cast<double>(games().size() + 1) + 0.3);
    const std::string box = "game_" + std::to_string(game.number);
    const auto buttons = testing_support::allOfType<engine::Button>(h.scene());
    // The name has to be unique, because the tap below finds its box by name alone.
    ASSERT_EQ(std::count_if(buttons.begin(), buttons.end(),
                            [&](const engine::Button* b) { return b->name() == box; }),
              1);
    // The tap reports whether it took effect, so a disabled row must refuse it as well as leave
    // the scene unchanged.
    EXPECT_EQ(h.runner.tapNode(box), game.box.enabled);
    h.wait(0.6);
    const auto scenes = h.lines("scene");
    EXPECT_EQ(scenes.back().substr(scenes.back().find(' ') + 1),
              game.box.enabled ? game.name : "StagePlay");
  }
}

TEST(GameSelection, AnEarlyBackStopsTheBoxesFlyingInAndNoneComesBackToItsSlot) {
  auto apart = [](engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
  // Before any box flies, while the first flies, while the fourth still waits its turn.
  for (const double backAt : {0.1, 0.45, 1.0}) {
    SCOPED_TRACE("Back at " + std::to_string(backAt));
    // Where each box flies to, left alone.
    Selection alone;
    alone.open();
    alone.wait(0.3 * static_cast<double>(alone.boxes().size() + 1) + 0.3);
    std::vector<engine::Vec2> slots;
    for (const auto* box : alone.boxes()) slots.push_back(box->position());

    Selection h;
    h.open();
    h.waitUntil(backAt);
    const auto boxes = h.boxes();
    std::vector<float> scales;
    std::vector<bool> wasAtSlot;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      scales.push_back(boxes[i]->scale());
      // Boxes already within one unit of their slot when Back is pressed are marked, or standing
      // there would be mistaken for coming back.
      wasAtSlot.push_back(apart(boxes[i]->position(), slots[i]) < 1);
    }
    h.key(engine::kKeyBack);
    // When a box first grew, or first came back to its slot, after Back; "" when it never did.
    std::vector<std::string> grew(boxes.size()), cameBack(boxes.size());
    // The scene log starts with StagePlay, so a second line means the menu has come. Checking
    // after each single frame catches even a brief return to a slot.
    for (h.wait(kFrame); h.lines("scene").size() < 2; h.wait(kFrame)) {
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Any change of scale counts, shrinking too, so the boxes must leave at the size they had
        // when Back was pressed.
        if (grew[i].empty() && boxes[i]->scale() != scales[i]) grew[i] = stamp(h.now());
        if (cameBack[i].empty() && !wasAtSlot[i] && apart(boxes[i]->position(), slots[i]) < 1)
          cameBack[i] = stamp(h.now());
      }
    }
    EXPECT_EQ(grew, std::vector<std::string>(boxes.size()));
    EXPECT_EQ(cameBack, std::vector<std::string>(boxes.size()));
    EXPECT_EQ(h.lines("scene").back(), stamp(backAt + 1.6) + " MainMenu");
  }
}

TEST(GameSelection, BackSendsEverythingAwayAndShowsTheMainMenuAfterTheAdvert) {
  const struct {
    const char* name;
    int key;  // 0: the back button
    bool handled;
  } ways[] = {{"back button", 0, false},
              {"Back key", engine::kKeyBack, true},
              {"Backspace", engine::kKeyBackspace, true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Selection h;
    h.open();
    h.wait(2.0);
    // For the back button this event is never sent, so its handled flag stays false, as that row
    // expects.
    engine::KeyEvent event{way.key};
    if (way.key == 0)
      h.tap("stage/b_back.png");
    else
      static_cast<engine::Layer&>(h.screen()).onKeyReleased(event);
    EXPECT_EQ(event.handled, way.handled);
    h.key(engine::kKeyBack);  // a second way out while leaving changes nothing
    // One click sound at 2.0 s for two attempts to leave shows that the second was ignored.
    EXPECT_EQ(h.effects(2.0), std::vector<std::string>{stamp(2.0) + " sound/sfx-click.mp3"});
    h.wait(1.6 + 0.1);
    const auto host = h.lines("host", 2.0);
    ASSERT_FALSE(host.empty());
    // Leaving takes 1.6 s, so pressing at 2.0 s brings the advert and the menu at 3.6 s.
    EXPECT_EQ(host.front(), stamp(3.6) + " showAdInterstitial");
    const auto scenes = h.lines("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1], stamp(3.6) + " MainMenu");
    EXPECT_EQ(h.lines("transition").back(), stamp(3.6) + " fade 0.500");
    EXPECT_EQ(host.size(), 2u);  // the advert, then the menu's screen name
  }
}

}  // namespace

namespace {

// The game selection over a catalogue of three volumes.
struct VolumeSelection : Selection {
  VolumeSelection() {
    std::ifstream shipped(std::string(HIJAIYAH_ASSET_DIR) + "/data.plist");
    std::stringstream text;
    text << shipped.rdbuf();
    files.text("data.plist", testing_support::threeVolumeCatalogue(text.str()));
    const auto& later = testing_support::laterFixtureVolumes();
    // The list holds the volumes after the first, counted from 0, hence v + 2: its first entry
    // fills the folder juz2.
    for (std::size_t v = 0; v < later.size(); ++v)
      for (const auto& voice : testing_support::fixtureVoices(later[v]))
        files.sound("sound/juz" + std::to_string(v + 2) + "/" + voice + ".mp3", 20);
  }
  engine::Button& book(int volume) {
    for (auto* button : testing_support::allOfType<engine::Button>(scene()))
      if (button->name() == "jilid_main_" + std::to_string(volume)) return *button;
    // The function returns a reference, so a missing book has to end in an exception that names
    // the volume.
    throw std::out_of_range("no book of volume " + std::to_string(volume));
  }
  // The volume whose book stands raised above the others.
  int raised() {
    int highest = 0;
    for (int v = 1; v <= 3; ++v)
      if (highest == 0 || book(v).scale() > book(highest).scale()) highest = v;
    // The search above keeps the lower volume on a tie. This second pass fails then: with scales
    // 1, 1 and 0.8 it picks volume 1, and volume 2 is not smaller.
    for (int v = 1; v <= 3; ++v) {
      if (v != highest) {
        EXPECT_LT(book(v).scale(), book(highest).scale());
      }
    }
    return highest;
  }
};

// Comes to 1.8 s: five starts 0.3 s apart and the 0.3 s the last one needs to arrive.
constexpr double kBooksOut = 0.3 * 5 + 0.3;

TEST(GameSelection, TheBooksShowTheVolumeTheGamesDrawFromAndATouchChoosesAnother) {
  struct Case {
    const char* name;
    int stored;  // 0: nothing stored
    int shown;
  };
  const Case cases[] = {
      {"nothing studied yet", 0, 1},
      {"volume 2 studied last", 2, 2},
      {"volume 3 studied last", 3, 3},
      {"a volume the catalogue lacks", 7, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VolumeSelection h;
    // A stored 0 would not be the same as no entry, so that case writes nothing at all.
    if (c.stored) h.store.setInt(keys::kLastStudiedVolume, c.stored);
    h.open();
    h.wait(kBooksOut);
    EXPECT_EQ(h.raised(), c.shown);
    // Volume 1 at the right, as everywhere the volumes stand in a row.
    EXPECT_GT(h.book(1).position().x, h.book(2).position().x);
    EXPECT_GT(h.book(2).position().x, h.book(3).position().x);
    // Always differs from the book shown and is never volume 1, which lets the last check rule out
    // any voice from the first folder.
    const int other = c.shown == 3 ? 2 : 3;
    h.tap(h.book(other));
    h.wait(0.3);
    EXPECT_EQ(h.raised(), other);
    EXPECT_EQ(h.store.getInt(keys::kLastStudiedVolume), other);
    // The game then asks that volume's items, read from its folder.
    const double started = h.now();
    ASSERT_TRUE(h.runner.tapNode("game_1"));
    h.wait(1.0);
    EXPECT_EQ(h.lines("scene").back().substr(h.lines("scene").back().find(' ') + 1), "Play1");
    // The log counts volumes from 0 while folders and books count from 1: volume 3 is logged as
    // "juz: 2" and read from sound/juz3/.
    const auto juz = "juz: " + std::to_string(other - 1);
    EXPECT_TRUE(testing_support::holds(h.logLines(started), juz)) << juz;
    h.wait(5.0);
    const auto voices = h.effects(started);
    const std::string folder = "sound/juz" + std::to_string(other) + "/";
    EXPECT_TRUE(std::any_of(voices.begin(), voices.end(),
                            [&](const std::string& e) { return e.find(folder) != e.npos; }));
    EXPECT_TRUE(std::none_of(voices.begin(), voices.end(),
                             [](const std::string& e) { return e.find("sound/juz1/") != e.npos; }));
  }
}

TEST(GameSelection, ABookTouchedOnTheWayOutChoosesNothing) {
  VolumeSelection h;
  h.open();
  h.wait(kBooksOut);
  h.key(engine::kKeyBack);
  h.tap(h.book(2));
  h.wait(2.5);
  // Nothing was stored beforehand, so reading 0 means that the touch wrote no volume.
  EXPECT_EQ(h.store.getInt(keys::kLastStudiedVolume), 0);
  EXPECT_EQ(h.lines("scene").back().substr(h.lines("scene").back().find(' ') + 1), "MainMenu");
}

TEST(GameSelection, ACatalogueOfOneVolumeShowsItsBookAlone) {
  Selection h;
  std::ifstream shipped(std::string(HIJAIYAH_ASSET_DIR) + "/data.plist");
  std::stringstream text;
  text << shipped.rdbuf();
  h.files.text("data.plist", testing_support::oneVolumeCatalogue(text.str()));
  // Names a volume this catalogue does not have, so the screen must fall back to the only one
  // there.
  h.store.setInt(keys::kLastStudiedVolume, 2);
  h.open();
  h.wait(kBooksOut);
  const auto buttons = testing_support::allOfType<engine::Button>(h.scene());
  EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(),
                          [](const engine::Button* b) { return b->name().starts_with("jilid_"); }),
            1);
  // The single book still takes the touch; the check after it shows that this does not overwrite
  // the stored 2.
  EXPECT_TRUE(h.runner.tapNode("jilid_main_1"));
  EXPECT_EQ(h.store.getInt(keys::kLastStudiedVolume), 2);  // the one shown was already the games'
}

}  // namespace
