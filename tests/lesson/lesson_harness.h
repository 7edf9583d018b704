// The app on the virtual clock for the chapter-selection and lesson tests. A fixture folder
// searched before the built asset tree holds the catalogue of the test and pictures of known
// sizes, so that every position can be checked to the unit whatever the artwork; the rest
// (sounds, fonts, other screens' pictures) comes from the built tree.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/fixture_assets.h"
#include "engine/headless/headless_runner.h"
#include "engine/headless/memory_store.h"
#include "engine/scroll_view.h"
#include "engine/value.h"
#include "shell/app_delegate.h"
#include "shell/app_settings.h"
#include "shell/globals.h"
#include "shell/helper.h"
#include "shell/screen.h"

namespace lesson_testing {

constexpr double kFrame = 1.0 / 60;

// --- Catalogues -----------------------------------------------------------------------------

// Item `item` of page `page` (0-based) speaks "p<page>i<item>s1" to "...s3" and then
// "p<page>i<item>" as a whole, and its syllables show the names of their sounds.
inline std::string syllableName(int page, int item, int syllable) {
  return "p" + std::to_string(page) + "i" + std::to_string(item) + "s" + std::to_string(syllable);
}
inline std::string wholeName(int page, int item) {
  return "p" + std::to_string(page) + "i" + std::to_string(item);
}
inline std::string voice(const std::string& name) {
  return "sound/juz1/" + name + ".mp3";
}

inline engine::ValueMap catalogueItem(int page, int item) {
  engine::ValueVector syllables;
  for (int s = 1; s <= 3; ++s)
    syllables.push_back(engine::ValueMap{{"image", syllableName(page, item, s)}});
  return {{"sound", syllableName(page, item, 1) + "," + syllableName(page, item, 2) + "," +
                        syllableName(page, item, 3) + "," + wholeName(page, item)},
          {"sub_content", std::move(syllables)}};
}

// Volume 1 with one page per entry of `itemsPerPage`; page p shows the picture "page<p+1>".
inline engine::Value catalogueOf(const std::vector<int>& itemsPerPage) {
  engine::ValueVector pages;
  for (int p = 0; p < static_cast<int>(itemsPerPage.size()); ++p) {
    engine::ValueVector items;
    for (int i = 0; i < itemsPerPage[p]; ++i) items.push_back(catalogueItem(p, i));
    engine::ValueMap variant{{"image_sub", "page" + std::to_string(p + 1)},
                             {"content", std::move(items)}};
    pages.push_back(engine::ValueMap{{"nama_sub", engine::ValueVector{std::move(variant)}}});
  }
  return engine::ValueVector{engine::ValueMap{{"sub_juz", std::move(pages)}}};
}

inline std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// The XML property list of a tree of arrays, dictionaries and strings.
inline void writePlistValue(const engine::Value& value, std::string& out) {
  switch (value.type()) {
    case engine::Value::Type::Array:
      out += "<array>";
      for (const auto& v : value.asArray()) writePlistValue(v, out);
      out += "</array>";
      break;
    case engine::Value::Type::Dictionary:
      out += "<dict>";
      for (const auto& [key, v] : value.asDict()) {
        out += "<key>" + escaped(key) + "</key>";
        writePlistValue(v, out);
      }
      out += "</dict>";
      break;
    default:
      out += "<string>" + escaped(value.asString()) + "</string>";
  }
}
inline std::string plistText(const engine::Value& root) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
  writePlistValue(root, out);
  return out + "</plist>\n";
}

inline std::string shippedCatalogueText() {
  std::ifstream file(std::string(HIJAIYAH_SOURCE_DIR) + "/assets/data.plist");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// --- Pictures of known sizes ----------------------------------------------------------------

struct FixturePicture {
  const char* name;
  std::uint32_t width, height;
};

// Sizes in the spirit of the artwork: the letter tile is 678 wide, so that its labels at x 519
// and 159 sit symmetric about its middle.
inline const std::vector<FixturePicture>& fixturePictures() {
  static const std::vector<FixturePicture> pictures{
      {"menu/bg.png", 1600, 1000},
      {"stage/b_back.png", 100, 90},
      {"belajar/panelAtas.png", 400, 110},
      {"belajar/box-sub.png", 220, 170},
      {"belajar/b_otomatis1.png", 130, 120},
      {"belajar/b_otomatis2.png", 130, 120},
      {"belajar/box-huruf1.png", 678, 380},
      {"belajar/b_left.png", 90, 120},
      {"belajar/b_right.png", 90, 120},
      {"belajar/btnPrev.png", 96, 96},
      {"belajar/btnNext.png", 96, 96},
      {"belajar/panelSub.png", 300, 100},
      {"belajar/panel-bawah.png", 1700, 240},
      {"belajar/subImage1.png", 200, 90},
      {"belajar/subImage2.png", 200, 90},
  };
  return pictures;
}

// --- The harness ----------------------------------------------------------------------------

struct LessonHarness {
  // `catalogue`: the text of data.plist.
  explicit LessonHarness(const std::string& catalogue, engine::Size frame = {1280, 768})
      : runner(out, frame, store, {files.root(), HIJAIYAH_ASSET_DIR}, random) {
    files.text("data.plist", catalogue);
    for (const auto& p : fixturePictures()) files.picture(p.name, p.width, p.height);
    for (int page = 1; page <= 40; ++page)
      files.picture("belajar/page" + std::to_string(page) + ".png", 120, 80);
    settings::load(runner.settings());
    _Helper::KLIKBUTTON = 1;
    bab = sub_bab = opsiCostum = 0;
    director().setDesignResolution(kDesignSize, fitPolicyFor(frame));
  }
  explicit LessonHarness(const std::vector<int>& itemsPerPage, engine::Size frame = {1280, 768})
      : LessonHarness(plistText(catalogueOf(itemsPerPage)), frame) {}

  engine::Director& director() { return runner.director(); }
  engine::Scene& scene() {
    if (!director().runningScene()) throw std::runtime_error("no scene runs");
    return *director().runningScene();
  }
  // The screen of the running scene.
  engine::Node& screen() { return *scene().children().at(0); }

  void start(engine::ScenePtr scene) {
    ASSERT_TRUE(scene) << "the screen refused to open";
    director().runWithScene(std::move(scene));
  }
  void wait(double seconds) { runner.wait(seconds); }
  // Waits until the script's time is `time`.
  void waitUntil(double time) { runner.wait(time - runner.now()); }
  double now() const { return runner.now(); }
  // Touches the middle of a node, as a finger would: whatever is on top there takes it.
  void tap(const engine::Node& node) {
    const engine::Size s = node.contentSize();
    runner.tap(node.convertToWorldSpace({s.width / 2, s.height / 2}));
  }

  // Event lines of one kind as "TIME FIELDS", from `from` seconds on.
  std::vector<std::string> lines(const std::string& kind, double from = 0) const {
    std::vector<std::string> found;
    for (const auto& e : runner.events().events())
      if (e.kind == kind && e.time + 1e-9 >= from)
        found.push_back(e.line().substr(0, e.line().find(' ')) + " " + e.fields);
    return found;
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

  testing_support::FixtureAssets files;
  engine::headless::MemoryStore store;
  engine::Random random;
  std::ostringstream out;
  engine::headless::HeadlessRunner runner;
};

// --- Finding nodes --------------------------------------------------------------------------

inline void collectShowing(engine::Node& node, const std::string& picture,
                           std::vector<engine::Node*>& found) {
  if (node.currentPicture() == picture) found.push_back(&node);
  for (const auto& child : node.children()) collectShowing(*child, picture, found);
}

inline std::vector<engine::Node*> allShowing(engine::Node& root, const std::string& picture) {
  std::vector<engine::Node*> found;
  collectShowing(root, picture, found);
  return found;
}

// The one node under `root` showing `picture`.
inline engine::Node& showing(engine::Node& root, const std::string& picture) {
  const auto found = allShowing(root, picture);
  if (found.size() != 1)
    throw std::runtime_error(std::to_string(found.size()) + " nodes show " + picture);
  return *found.front();
}

template <class T>
void collectOfType(engine::Node& node, std::vector<T*>& found) {
  if (auto* t = dynamic_cast<T*>(&node)) found.push_back(t);
  for (const auto& child : node.children()) collectOfType(*child, found);
}

template <class T>
std::vector<T*> allOfType(engine::Node& root) {
  std::vector<T*> found;
  collectOfType(root, found);
  return found;
}

template <class T>
std::vector<T*> childrenOfType(engine::Node& parent) {
  std::vector<T*> found;
  for (const auto& child : parent.children())
    if (auto* t = dynamic_cast<T*>(child.get())) found.push_back(t);
  return found;
}

// The screen point where the node's anchor sits.
inline engine::Vec2 onScreen(const engine::Node& node) {
  const engine::Size s = node.contentSize();
  const engine::Vec2 a = node.anchorPoint();
  return node.convertToWorldSpace({s.width * a.x, s.height * a.y});
}

// A time as the event log writes it: "8.200".
inline std::string stamp(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

}  // namespace lesson_testing
