/*
 * Checks the credits page in three respects: the text and look of its labels, where its panel and
 * buttons come to rest, and how it leaves for the settings. The tests run the page on a harness
 * clock, find the panel by its picture and read the label children in order, pairing each role
 * with a name from credits.plist. Most use the app's own assets; the one for incomplete data
 * supplies its own files instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/easing.h"
#include "engine/label.h"
#include "menus/info.h"
#include "tests/support/app_harness.h"
#include "tests/support/harness.h"

namespace {

using namespace testing_support;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The order matters: the i-th string of credits.plist is shown under the i-th role, so reordering
// either one alone credits the wrong people.
const std::vector<std::string> kRoles = {"- PRODUSER -", "- ILUSTRATOR -", "- PEMROGRAM -",
                                         "- KOMPOSER -", "- SUARA -"};

// Call it only while a scene showing the panel is running, since the result is dereferenced
// directly.
engine::Node& panelOf(engine::Director& director) {
  return *findShowing(director, "menu/setting/credits.png");
}

// Looks at direct children only and keeps their order, which the text and position checks rely on.
// The cast drops children that are not labels. The pointers belong to the panel and last no longer
// than it does.
std::vector<const engine::Label*> labelsIn(const engine::Node& panel) {
  std::vector<const engine::Label*> labels;
  for (const auto& child : panel.children())
    if (const auto* label = dynamic_cast<const engine::Label*>(child.get()))
      labels.push_back(label);
  return labels;
}

std::vector<std::string> textsIn(const engine::Node& panel) {
  std::vector<std::string> texts;
  for (const auto* label : labelsIn(panel)) texts.push_back(label->string());
  return texts;
}

// Role i, then the name of role i, for every role.
std::vector<std::string> creditLines(const std::vector<std::string>& names) {
  // `names` needs an entry for every role, as it is indexed by role. Ana and Budi as the first two
  // names give "- PRODUSER -", "Ana", "- ILUSTRATOR -", "Budi" and so on, ten lines in all.
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < kRoles.size(); ++i) {
    lines.push_back(kRoles[i]);
    lines.push_back(names[i]);
  }
  return lines;
}

TEST(CreditsPage, ShowsEveryRoleWithItsNameFromTheAppsData) {
  AppHarness h;
  h.start(Info::createScene(h.director()));
  std::vector<std::string> names;
  const engine::Value file = h.director().assets().readPlist("credits.plist").value();
  for (const auto& name : file.asArray()) names.push_back(name.asString());
  // Must stop the test here, because creditLines would read past the end of a shorter list.
  ASSERT_EQ(names.size(), kRoles.size());
  for (const auto& name : names) EXPECT_FALSE(name.empty());

  const engine::Node& panel = panelOf(h.director());
  EXPECT_THAT(textsIn(panel), ElementsAreArray(creditLines(names)));
  const auto labels = labelsIn(panel);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Integer division puts labels 2k and 2k+1 in the same row, with rows 85 apart and the role 35
    // above its name. Labels 0 and 1 sit at 513 and 478, labels 8 and 9 at 173 and 138.
    const float nameY = 478 - 85 * static_cast<float>(i / 2);
    EXPECT_EQ(labels[i]->position(), (engine::Vec2{273, i % 2 == 0 ? nameY + 35 : nameY}));
    EXPECT_EQ(labels[i]->style().fontFile, "fonts/po.ttf");
    EXPECT_EQ(labels[i]->style().fontSize, 30);
    EXPECT_EQ(labels[i]->textColor(), (engine::Color4B{128, 57, 39, 255}));
    EXPECT_EQ(labels[i]->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
  }
}

TEST(CreditsPage, CreditsTheVoicesToTheSpeechSynthesiser) {
  AppHarness h;
  const engine::Value file = h.director().assets().readPlist("credits.plist").value();
  ASSERT_EQ(file.asArray().size(), kRoles.size());
  // Pins the voices to the last role, so that the last entry of the file is the one to inspect.
  EXPECT_EQ(kRoles.back(), "- SUARA -");
  EXPECT_NE(file.asArray().back().asString().find("eSpeak NG"), std::string::npos)
      << "the voices are synthesised, not read by a voice actor";
}

TEST(CreditsPage, NamesTheFileLacksAreLeftEmpty) {
  struct Case {
    const char* file;  // nullptr: no file at all
    std::vector<std::string> names;
    // Whether a log line containing "credits: " is expected.
    bool logged;
  };
  // A well-formed but short list is padded with empty names and logs nothing. A file cut off
  // midway yields no names at all, not even the complete "Ana", and is logged just as an absent
  // file is.
  const Case cases[] = {
      {"<plist><array><string>Ana</string><string>Budi</string></array></plist>",
       {"Ana", "Budi", "", "", ""},
       false},
      {"<plist><array><string>Ana</string>", {"", "", "", "", ""}, true},
      {nullptr, {"", "", "", "", ""}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    testing_support::Harness h;
    h.files.picture("menu/setting/credits.png", 546, 600);
    if (c.file) h.files.text("credits.plist", c.file);
    h.director().runWithScene(Info::createScene(h.director()));
    EXPECT_THAT(textsIn(panelOf(h.director())), ElementsAreArray(creditLines(c.names)));
    const auto logs = h.lines("log");
    EXPECT_EQ(std::any_of(logs.begin(), logs.end(),
                          [](const auto& l) { return l.find("credits: ") != std::string::npos; }),
              c.logged)
        << (c.file ? c.file : "no file");
  }
}

TEST(CreditsPage, PanelRisesFromBelowTheScreenWithItsCloseButtonBesideIt) {
  AppHarness h({1024, 768});
  h.start(Info::createScene(h.director()));
  const engine::Size visible = h.director().visibleSize();
  engine::Node& panel = panelOf(h.director());
  const engine::Size p = panel.contentSize();
  ASSERT_GT(p.height, 0);
  EXPECT_EQ(panel.position(), (engine::Vec2{visible.width / 2, -p.height}));
  // Opening the page silences running effects at once and logs no other effects line.
  EXPECT_THAT(h.lines("effects"), ElementsAre("0.000 stop-all"));

  h.wait(1.0);
  // One second is enough for the rise to finish, 45 above the middle: a visible height of 768
  // gives y 429.
  EXPECT_EQ(panel.position(), (engine::Vec2{visible.width / 2, visible.height / 2 + 45}));
  const engine::Node* close = findShowing(panel, "menu/b_exit.png");
  ASSERT_NE(close, nullptr);
  const engine::Size c = close->contentSize();
  // This position is relative to the panel, so the button lies just beyond the panel's right edge
  // and travels with it.
  EXPECT_EQ(close->position(), (engine::Vec2{p.width + c.width / 2 + 5, p.height - c.height}));
  const engine::Node* back = findShowing(h.director(), "stage/b_back.png");
  const engine::Size b = back->contentSize();
  EXPECT_EQ(back->position(), (engine::Vec2{b.width / 2 + 5, visible.height - b.height / 2 - 5}));
}

struct LeaveWay {
  const char* name;
  const char* tapped;   // nullptr: the Back key
  const char* pressed;  // the button pulsed, nullptr for none
};

class CreditsLeave : public testing::TestWithParam<LeaveWay> {};

// Leaves at 1.5 s, well after the rise, then steps 59 frames in which the page must still be
// there; the 60th completes the second and brings the settings at 2.5 s.
TEST_P(CreditsLeave, SlidesThePanelAwayAndReturnsToTheSettingsAfter1s) {
  AppHarness h;
  // Held here so that its nodes can still be read once the page has been left.
  const engine::ScenePtr credits = Info::createScene(h.director());
  h.start(credits);
  h.wait(1.5);
  engine::Node& panel = panelOf(h.director());
  const engine::Node* buttons[] = {findShowing(h.director(), "stage/b_back.png"),
                                   findShowing(panel, "menu/b_exit.png")};
  if (GetParam().tapped)
    h.tap(GetParam().tapped);
  else
    h.runner.key(engine::kKeyBack);
  EXPECT_EQ(h.lines("effect").back(),
            "1.500 sound/sfx-click.mp3 loop=0 pitch=1.0 pan=1.0 gain=1.0");

  // The lowest scale seen on any frame is kept because a pulse passes and one reading could miss
  // it.
  float smallest[2] = {1, 1};
  for (int frame = 0; frame < 59; ++frame) {
    h.wait(kFrame);
    for (int i = 0; i < 2; ++i) smallest[i] = std::min(smallest[i], buttons[i]->scale());
  }
  for (int i = 0; i < 2; ++i) {
    // The null test comes first because a std::string cannot be built from nullptr, as the Back
    // key row would have it. Text is compared, not pointers.
    const bool pulsed =
        GetParam().pressed && buttons[i]->currentPicture() == std::string(GetParam().pressed);
    EXPECT_FLOAT_EQ(smallest[i], pulsed ? 0.8f : 1.0f) << buttons[i]->currentPicture();
  }
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Info"));
  // One frame before the end, the panel is where its back-in slide down puts it.
  const engine::Size visible = h.director().visibleSize();
  // The slide out reverses the entrance, from the resting height to the starting one below the
  // screen.
  const float from = visible.height / 2 + 45;
  const float to = -panel.contentSize().height;
  EXPECT_EQ(panel.position().x, visible.width / 2);
  // 59 of 60 frames have passed, so the easing is read at 59/60. The tolerance absorbs float
  // rounding.
  EXPECT_NEAR(panel.position().y, from + (to - from) * engine::easing::backIn(59.0 / 60), 1e-3);

  h.wait(kFrame);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Info", "2.500 Setting"));
  EXPECT_EQ(h.lines("transition").back(), "2.500 none 0.000");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CreditsLeave,
    testing::Values(LeaveWay{"BackButton", "stage/b_back.png", "stage/b_back.png"},
                    LeaveWay{"CloseButton", "menu/b_exit.png", "menu/b_exit.png"},
                    LeaveWay{"BackKey", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
