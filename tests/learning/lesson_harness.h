// The app on the virtual clock for the chapter-selection and lesson tests. A fixture folder
// searched before the built asset tree holds the catalogue of the test and pictures of known
// sizes, so that every position can be checked to the unit whatever the artwork; the rest
// (sounds, fonts, other screens' pictures) comes from the built tree.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/value.h"
#include "tests/support/app_harness.h"

namespace lesson_testing {

inline const std::string kClick = kClickSound;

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

struct LessonHarness : testing_support::AppHarness {
  // `catalogue`: the text of data.plist.
  explicit LessonHarness(const std::string& catalogue, engine::Size frame = {1280, 768})
      : AppHarness(frame) {
    files.text("data.plist", catalogue);
    for (const auto& p : fixturePictures()) files.picture(p.name, p.width, p.height);
    for (int page = 1; page <= 40; ++page)
      files.picture("belajar/page" + std::to_string(page) + ".png", 120, 80);
  }
  explicit LessonHarness(const std::vector<int>& itemsPerPage, engine::Size frame = {1280, 768})
      : LessonHarness(plistText(catalogueOf(itemsPerPage)), frame) {}
};

// --- The way back -----------------------------------------------------------------------------

// Touches the back button or releases the Back key.
inline engine::Node& pressBack(LessonHarness& h, bool touched) {
  auto& back = testing_support::showing(h.scene(), "stage/b_back.png");
  if (touched)
    h.tap(back);
  else
    h.key(engine::kKeyBack);
  return back;
}

// What chapter selection and the lesson answer to Back pressed at `at`, up to the frame before
// they leave: the button shows its press for a touch only, the effects stop and the click
// sounds at once.
inline void expectBackAnswered(LessonHarness& h, const engine::Node& back, bool touched,
                               double at) {
  h.wait(0.1);
  EXPECT_FLOAT_EQ(back.scale(), touched ? 0.8f : 1.0f) << (touched ? "touched" : "Back key");
  const std::string time = testing_support::stamp(at);
  EXPECT_THAT(h.lines("effects", at), testing::ElementsAre(time + " stop-all"));
  EXPECT_THAT(
      h.lines("effect", at),
      testing::ElementsAre(time + " sound/sfx-click.mp3 loop=0 pitch=1.0 pan=0.0 gain=1.0"));
  h.waitUntil(at + 0.35 - testing_support::kFrame);
}

}  // namespace lesson_testing
