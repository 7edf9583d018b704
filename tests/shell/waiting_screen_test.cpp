// A screen whose part of the asset tree has not arrived (a web page fetching it behind the
// splash) waits with the loading stars and opens, built only then, by the transition it was
// asked to come in with, the moment its part is there; Back while it waits goes to the main
// menu once and ends the wait. Where every part is there, as on a disk, nothing waits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/input.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"

namespace {

using namespace testing_support;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr double kNever = std::numeric_limits<double>::infinity();
// The main menu's study button, tapped at 3 s, asks for chapter selection after its pulse.
constexpr double kTapAt = 3;

struct Case {
  const char* name;
  double chaptersArrive;  // the main menu's part is there from the start
  double backAt;          // kNever: no Back
  std::vector<std::string> waiting;
  std::vector<std::string> scenes;       // after the main menu's own
  std::vector<std::string> transitions;  // likewise
};

const Case kCases[] = {
    {"there from the start", 0, kNever, {}, {"3.350 PilihJilid"}, {"3.350 flip 1.000"}},
    {"arriving while the child waits",
     8.5,
     kNever,
     {"3.350 PilihJilid menu chapters"},
     {"8.500 PilihJilid"},
     {"8.500 flip 1.000"}},
    {"Back while waiting, twice",
     12,
     6,
     {"3.350 PilihJilid menu chapters"},
     {"6.000 MainMenu"},
     {"6.000 fade 0.500"}},
};

std::vector<std::string> after(const std::vector<std::string>& lines, std::size_t skip) {
  return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(skip, lines.size())), lines.end()};
}

TEST(WaitingScreen, OpensTheScreenOnceItsPartHasArrivedOrGoesBackOnce) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    h.assets().setArrival([&h, &c](const std::string& part) {
      return part == "menu" || (part == "chapters" && h.now() >= c.chaptersArrive);
    });
    h.start(mainMenuScene(h.director()));
    h.waitUntil(kTapAt);
    h.tap("menu/b_study1.png");
    if (c.backAt != kNever) {
      h.waitUntil(c.backAt);
      EXPECT_EQ(h.allShowing("sarvik/star.png").size(), 3u);
      EXPECT_THAT(h.lines("effect", kTapAt + 0.35),
                  testing::Not(testing::Contains(testing::HasSubstr("iqrojuz"))));
      h.key(engine::kKeyBack);
      h.key(engine::kKeyBack);
    }
    h.waitUntil(std::max({kTapAt, c.chaptersArrive, c.backAt == kNever ? 0 : c.backAt}) + 3);
    EXPECT_THAT(h.lines("waiting"), ElementsAreArray(c.waiting));
    EXPECT_THAT(after(h.lines("scene"), 1), ElementsAreArray(c.scenes));
    EXPECT_THAT(after(h.lines("transition"), 1), ElementsAreArray(c.transitions));
  }
}

// What the screen plays and shows comes once it is built: the volume choice reads its first
// book's title as that book grows in, not while the child waits.
TEST(WaitingScreen, TheScreenSpeaksOnlyOnceItOpens) {
  AppHarness h;
  h.assets().setArrival([&h](const std::string& part) { return part == "menu" || h.now() >= 10; });
  h.start(mainMenuScene(h.director()));
  h.waitUntil(kTapAt);
  h.tap("menu/b_study1.png");
  h.waitUntil(9.9);
  EXPECT_EQ(h.allShowing("sarvik/star.png").size(), 3u);
  h.waitUntil(11);
  const auto voices = h.lines("effect", kTapAt + 0.35);
  ASSERT_THAT(voices, testing::Not(IsEmpty()));
  EXPECT_EQ(voices.front(), "10.400 sound/iqrojuz1.mp3 loop=0 pitch=1.0 pan=0.0 gain=1.0");
  EXPECT_THAT(h.allShowing("sarvik/star.png"), IsEmpty());
}

}  // namespace
