// The report's buttons that move the progress: each reaches the platform once, loading asks
// first, a board says how each step went and holds every other touch while it shows, the
// report is drawn again after a load or a restore (not while a copy is still being chosen
// outside the app), and undoing a load is offered only once a load kept a store aside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/progress_transfer.h"
#include "learning/laporan.h"
#include "tests/support/app_harness.h"

namespace {

using testing::ElementsAre;
using testing_support::AppHarness;

struct FakeTransfer : engine::ProgressTransfer {
  int saves = 0, loads = 0, restores = 0;
  bool previous = false;
  bool loadsAtOnce = true;  // false: the copy is still being chosen, as in a browser
  void save() override {
    ++saves;
    tell("Kemajuan tersimpan di:", "/home/ibu/hijaiyah-kemajuan-2027-01-04.sqlite");
  }
  bool load() override {
    ++loads;
    if (!loadsAtOnce) return false;
    previous = true;
    tell("Kemajuan sudah dimuat.");
    return true;
  }
  void restore() override {
    ++restores;
    previous = false;
    tell("Kemajuan sebelumnya sudah dikembalikan.");
  }
  bool hasPrevious() const override { return previous; }
};

template <class T>
void collect(engine::Node& node, std::vector<T*>& found) {
  if (auto* t = dynamic_cast<T*>(&node)) found.push_back(t);
  for (const auto& child : node.children()) collect(*child, found);
}

// The words of every label that shows now.
std::vector<std::string> wordsShown(AppHarness& h) {
  std::vector<engine::Label*> labels;
  collect(h.scene(), labels);
  std::vector<std::string> shown;
  for (const engine::Label* label : labels) {
    bool visible = true;
    for (const engine::Node* n = label; n; n = n->parent()) visible = visible && n->isVisible();
    if (visible && !label->string().empty()) shown.push_back(label->string());
  }
  return shown;
}

bool shows(AppHarness& h, const std::string& words) {
  const auto shown = wordsShown(h);
  return std::find(shown.begin(), shown.end(), words) != shown.end();
}

// The buttons under a board, which it holds while it shows.
const char* const kUnderTheBoards[] = {"unduh_kemajuan", "muat_kemajuan", "laporan_huruf",
                                       "stage/b_back.png"};

void expectPagesTouchable(AppHarness& h, bool touchable) {
  for (const char* name : kUnderTheBoards) EXPECT_EQ(h.touchable(name), touchable) << name;
}

struct ReportWithTransfer : ::testing::Test {
  AppHarness h;
  FakeTransfer transfer;
  void SetUp() override {
    h.director().services().transfer = &transfer;
    h.start(Laporan::createScene(h.director()));
    h.wait(0.5);
  }
};

TEST_F(ReportWithTransfer, SavingSaysWhereTheCopyIsOnABoardThatHoldsThePageUntilClosed) {
  EXPECT_FALSE(h.touchable("kembalikan_kemajuan"));
  h.tap("unduh_kemajuan");
  EXPECT_EQ(transfer.saves, 1);
  EXPECT_TRUE(shows(h, "Kemajuan tersimpan di:"));
  EXPECT_TRUE(shows(h, "/home/ibu/hijaiyah-kemajuan-2027-01-04.sqlite"));
  expectPagesTouchable(h, false);
  h.tap("tutup_pesan");
  EXPECT_FALSE(shows(h, "Kemajuan tersimpan di:"));
  expectPagesTouchable(h, true);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Laporan"));
}

TEST_F(ReportWithTransfer, LoadingAsksFirstAndALoadDrawsTheReportAgainWithTheWayBack) {
  h.tap("muat_kemajuan");
  EXPECT_TRUE(h.touchable("ya_muat"));
  expectPagesTouchable(h, false);
  h.tap("batal_muat");
  EXPECT_EQ(transfer.loads, 0);
  expectPagesTouchable(h, true);

  h.tap("muat_kemajuan");
  h.tap("ya_muat");
  EXPECT_EQ(transfer.loads, 1);
  EXPECT_FALSE(h.touchable("ya_muat")) << "a second touch must not load twice";
  h.wait(0.5);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Laporan", "0.500 Laporan"));
  EXPECT_TRUE(shows(h, "Kemajuan sudah dimuat."));
  EXPECT_FALSE(h.touchable("kembalikan_kemajuan"));
  h.tap("tutup_pesan");
  h.tap("kembalikan_kemajuan");
  EXPECT_EQ(transfer.restores, 1);
  h.wait(0.5);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Laporan", "0.500 Laporan", "1.000 Laporan"));
  EXPECT_TRUE(shows(h, "Kemajuan sebelumnya sudah dikembalikan."));
  h.tap("tutup_pesan");
  EXPECT_FALSE(h.touchable("kembalikan_kemajuan"));
}

TEST_F(ReportWithTransfer, ACopyStillBeingChosenLeavesTheReportAsItIs) {
  transfer.loadsAtOnce = false;
  h.tap("muat_kemajuan");
  h.tap("ya_muat");
  EXPECT_EQ(transfer.loads, 1);
  h.wait(1);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Laporan"));
  expectPagesTouchable(h, true);
}

TEST(ProgressReport, WithoutAWayToMoveProgressNoButtonOffersIt) {
  AppHarness h;
  h.start(Laporan::createScene(h.director()));
  h.wait(0.5);
  for (const char* name : {"unduh_kemajuan", "muat_kemajuan", "kembalikan_kemajuan"})
    EXPECT_FALSE(h.touchable(name)) << name;
  EXPECT_TRUE(h.touchable("laporan_huruf"));
}

}  // namespace
