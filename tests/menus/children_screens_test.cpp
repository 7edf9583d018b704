// The screens of several children: who plays after the splash, the main menu for that child,
// and the parents' page that adds, renames and removes children, driven as line mode drives
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/script.h"
#include "engine/label.h"
#include "menus/kelola_anak.h"
#include "shell/app_delegate.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"

namespace {

using testing_support::AppHarness;

// A read that fails comes back as an empty list, so a test comparing ids, names or a count of one
// or more fails on it.
std::vector<engine::Child> childrenOf(AppHarness& h) {
  auto all = h.director().children().all();
  return all ? all.value() : std::vector<engine::Child>{};
}

// Runs line-mode commands; the first one that cannot be carried out fails the test.
void run(AppHarness& h, const std::string& script) {
  // ASSERT_ macros return from this function only, which is why it returns void. After a failed
  // command the calling test still goes on to its own checks.
  const auto commands = engine::headless::parseScript(script);
  ASSERT_TRUE(commands) << commands.reason();
  for (const auto& c : commands.value()) {
    const auto done = h.runner.carryOut(c);
    ASSERT_TRUE(done) << "line " << c.line << ": " << done.reason();
  }
}

// Searches the tree depth first for a label whose whole text equals the words. A matching label
// answers with its own visible flag and its children are not searched, but a hidden match does not
// end the search among its siblings.
bool showsWords(const engine::Node& node, const std::string& words) {
  if (auto* label = dynamic_cast<const engine::Label*>(&node); label && label->string() == words)
    return node.isVisible();
  for (const auto& child : node.children())
    if (showsWords(*child, words)) return true;
  return false;
}

std::vector<std::string> scenes(const AppHarness& h) {
  std::vector<std::string> found;
  // Drops the time in front, so "3.350 Verifikasi" becomes "Verifikasi".
  for (const auto& line : h.lines("scene")) found.push_back(line.substr(line.find(' ') + 1));
  return found;
}

TEST(ChildrenScreens, TheChoiceOfWhoPlaysFollowsTheSplashOnlyWithTwoOrMoreChildren) {
  for (const int extra : {0, 1}) {
    SCOPED_TRACE(extra);
    AppHarness h;
    // A new harness already holds one child, so extra = 0 tests one child and extra = 1 tests two.
    for (int i = 0; i < extra; ++i) ASSERT_TRUE(h.director().children().add("Siti", 2));
    AppDelegate app;
    h.runner.launch(app);
    h.wait(12);
    EXPECT_EQ(scenes(h),
              (std::vector<std::string>{"HelloWorld", extra ? "PilihAnak" : "MainMenu"}));
  }
}

TEST(ChildrenScreens, AnArabicNameInTheRemovalQuestionsIsWrittenInArabicLetters) {
  AppHarness h;
  ASSERT_TRUE(h.director().children().add("\u0632\u064a\u0646\u0628", 2));
  h.start(KelolaAnak::createScene(h.director()));
  h.wait(1);
  run(h, "tap hapus_anak_2\nwait 0.5");
  // The name is a run of its own, in the naskh face, beside the question's words.
  EXPECT_TRUE(showsWords(h.scene(), "\u0632\u064a\u0646\u0628"));
  // The match is on the whole string, so the trailing space matters: this passes only if the
  // question's label ends where the name begins.
  EXPECT_TRUE(showsWords(h.scene(), "Hapus "));
  // The first yes leads to the second question, whose words are checked next.
  run(h, "tap ya_hapus_anak\nwait 0.5");
  EXPECT_TRUE(showsWords(h.scene(), " ikut terhapus."));
}

TEST(ChildrenScreens, WithTheFirstChildRemovedTheAppPlaysAsTheFirstOfThoseLeft) {
  AppHarness h;
  ASSERT_TRUE(h.director().children().add("Siti", 2));
  // Ids are not renumbered: with child 1 gone, Siti keeps id 2 and is the only one left, so the
  // choice of who plays is skipped.
  ASSERT_TRUE(h.director().children().remove(1));
  AppDelegate app;
  h.runner.launch(app);
  EXPECT_EQ(h.director().child(), 2);
  h.wait(12);
  EXPECT_EQ(scenes(h), (std::vector<std::string>{"HelloWorld", "MainMenu"}));
}

TEST(ChildrenScreens, ACardPlaysAsItsChildAndTheMenuShowsOnlyThatChildsCharacter) {
  AppHarness h;
  ASSERT_TRUE(h.director().children().add("Siti", 2));
  h.start(childChoiceScene(h.director()));
  h.wait(0.5);
  // No wait stands between the two taps, so both fall in the same moment and only the first may
  // count.
  run(h, "tap anak_2\ntap anak_1\nwait 1.5");
  EXPECT_EQ(h.director().child(), 2) << "the second touch came after the way out began";
  EXPECT_EQ(scenes(h), (std::vector<std::string>{"PilihAnak", "MainMenu"}));
  EXPECT_TRUE(h.findShowing("menu/character/badanCewek.png"));
  EXPECT_FALSE(h.findShowing("menu/character/badanCowok.png"));
  EXPECT_TRUE(h.touchable("ganti_anak"));
}

TEST(ChildrenScreens, WithOneChildTheMenuIsAsItAlwaysWas) {
  AppHarness h;
  h.start(mainMenuScene(h.director()));
  h.wait(0.5);
  EXPECT_TRUE(h.findShowing("menu/character/badanCewek.png"));
  EXPECT_TRUE(h.findShowing("menu/character/badanCowok.png"));
  EXPECT_FALSE(h.touchable("ganti_anak"));
}

TEST(ChildrenScreens, AParentAddsRenamesAndRemovesChildrenThroughThePage) {
  AppHarness h;
  h.start(childrenScene(h.director()));
  h.wait(0.5);
  // The spaces around and inside the first name shrink to "Siti Aisyah". Key 7 rubs out one
  // character: "Budi" becomes "Bud" and the typed "i" restores it. The rename board opens with the
  // old name in it, so four presses empty it before "Bima" is typed. Choosing girl or boy is what
  // saves a new child.
  run(h,
      "tap tambah_anak\nwait 0.5\ntext   Siti   Aisyah \ntap pilih_perempuan\nwait 0.5\n"
      "tap tambah_anak\nwait 0.5\ntext Budi\nkey 7\ntext i\ntap pilih_laki\nwait 0.5\n"
      "tap ubah_nama_3\nwait 0.5\nkey 7\nkey 7\nkey 7\nkey 7\ntext Bima\ntap simpan_nama\n"
      "wait 0.5\n");
  EXPECT_EQ(childrenOf(h),
            (std::vector<engine::Child>{{1, "Anak 1", 1}, {2, "Siti Aisyah", 2}, {3, "Bima", 1}}));
  // The first yes only asks again; the second, once it is seen, removes.
  run(h, "tap hapus_anak_2\nwait 0.5\ntap ya_hapus_anak\n");
  EXPECT_EQ(childrenOf(h).size(), 3u);
  // The second yes has the same name as the first, so a quick double tap must not reach it and
  // remove the child.
  EXPECT_FALSE(h.touchable("ya_hapus_anak")) << "the second question is not seen yet";
  run(h, "wait 0.5\ntap ya_hapus_anak\nwait 0.5\n");
  // Budi, now Bima, keeps id 3 after child 2 is gone.
  EXPECT_EQ(childrenOf(h), (std::vector<engine::Child>{{1, "Anak 1", 1}, {3, "Bima", 1}}));
  EXPECT_FALSE(h.director().textInputWanted());
}

TEST(ChildrenScreens, ARefusedNameStaysOnTheBoardWithWhy) {
  const struct {
    std::string typed;
    std::string shown;
  } cases[] = {
      {"Budi \U0001F600", "Nama hanya boleh berisi huruf, angka, dan spasi."},
      {std::string(200, 'a'), "Nama terlalu panjang: paling banyak 20 huruf."},
      {"", "Nama belum diisi."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    AppHarness h;
    h.start(childrenScene(h.director()));
    h.wait(0.5);
    // An empty name sends no text command at all, so the field is left untouched.
    run(h, "tap tambah_anak\nwait 0.5\n" + (c.typed.empty() ? "" : "text " + c.typed + "\n") +
               "tap pilih_laki\nwait 0.5");
    EXPECT_EQ(childrenOf(h).size(), 1u);
    EXPECT_TRUE(showsWords(h.scene(), c.shown)) << c.shown;
    // Text input still wanted means the board stayed open for the name to be corrected.
    EXPECT_TRUE(h.director().textInputWanted());
  }
}

TEST(ChildrenScreens, AtEightChildrenTheAddButtonSaysSoAndTheLastChildCannotBeRemoved) {
  AppHarness h;
  // Counting starts at 2 because child 1 is there already, so the loop ends exactly at the limit.
  for (int i = 2; i <= engine::kMostChildren; ++i)
    ASSERT_TRUE(h.director().children().add("Anak " + std::to_string(i), 1));
  h.start(childrenScene(h.director()));
  h.wait(0.5);
  EXPECT_TRUE(h.findShowing("menu/anak/b_penuh.png"));
  EXPECT_FALSE(h.touchable("tambah_anak"));

  // A second harness starts with its single child, who can be renamed but not removed.
  AppHarness one;
  one.start(childrenScene(one.director()));
  one.wait(0.5);
  EXPECT_TRUE(one.touchable("ubah_nama_1"));
  EXPECT_FALSE(one.touchable("hapus_anak_1"));
}

// Back, the back button and a second press at once: the page leaves once, to the settings page;
// with a board open, Back only closes it.
TEST(ChildrenScreens, ThePageLeavesOnceAndBackFirstClosesABoard) {
  AppHarness h;
  h.start(childrenScene(h.director()));
  h.wait(0.5);
  run(h, "tap tambah_anak\nwait 0.5\nkey 6\nwait 0.5");
  EXPECT_FALSE(h.director().textInputWanted());
  EXPECT_EQ(scenes(h), std::vector<std::string>{"KelolaAnak"});
  // The tap and both keys come with no wait between them, so a page that left on each of them
  // would list more than one "Setting".
  run(h, "tap stage/b_back.png\nkey 6\nkey 6\nwait 1");
  EXPECT_EQ(scenes(h), (std::vector<std::string>{"KelolaAnak", "Setting"}));

  AppHarness settings;
  settings.start(settingsScene(settings.director()));
  settings.wait(2.5);
  // The same holds on the way in: two taps and Back in one moment give a single change of scene.
  run(settings, "tap kelola_anak\ntap kelola_anak\nkey 6\nwait 1");
  EXPECT_EQ(scenes(settings), (std::vector<std::string>{"Setting", "KelolaAnak"}));
}

TEST(ChildrenScreens, TypingWithNoFieldOpenIsRefused) {
  AppHarness h;
  h.start(childrenScene(h.director()));
  h.wait(0.5);
  // type() reports the refusal through its result, since no board has asked for text.
  EXPECT_FALSE(h.runner.type("Budi"));
}

}  // namespace
