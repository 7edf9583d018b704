// Labels drawn by the software renderer: Arabic shaped right to left with its harakat, Latin
// left to right, colour, sharpness at any zoom, and the cache that renders a label once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/label.h"
#include "tests/sdl/render_fixture.h"

namespace {

using engine::Vec2;
using sdl_testing::kArabicFont;
using sdl_testing::kLatinFont;
using sdl_testing::RenderFixture;

// The lit pixels of the frame (light text on the black frame).
struct Ink {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  long count = 0;
  bool empty() const { return count == 0; }
};

bool lit(engine::Color4B c) {
  return std::max({c.r, c.g, c.b}) > 128;
}

Ink inkOf(RenderFixture& f) {
  Ink ink;
  SDL_Surface* s = f.surface();
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      if (!lit(f.pixel(x, y))) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ++ink.count;
    }
  return ink;
}

// Where the highest strokes stand across the ink, from 0 (left edge) to 1 (right edge): the
// mean x of the lit pixels within a few rows of the topmost one.
double highestStrokeAt(RenderFixture& f, const Ink& ink) {
  double sum = 0;
  long n = 0;
  for (int y = ink.top; y <= ink.top + 4; ++y)
    for (int x = ink.left; x <= ink.right; ++x)
      if (lit(f.pixel(x, y))) {
        sum += x;
        ++n;
      }
  return (sum / static_cast<double>(n) - ink.left) / (ink.right - ink.left);
}

engine::LabelPtr addLabel(const engine::ScenePtr& scene, const std::string& text, const char* font,
                          float size) {
  auto label = engine::Label::createWithTTF(text, font, size);
  label->setPosition(640, 384);
  scene->addChild(label);
  return label;
}

struct Direction {
  const char* what;
  const char* text;
  const char* font;
  bool firstLetterOnTheRight;
};

class TextDirection : public ::testing::TestWithParam<Direction> {};

// The first letter is the only tall one (alef, l), so the highest strokes show where it went.
TEST_P(TextDirection, TheFirstLetterStandsAtTheStartOfItsScript) {
  const Direction& c = GetParam();
  RenderFixture f;
  auto scene = f.runScene();
  addLabel(scene, c.text, c.font, 80);
  f.draw();
  const Ink ink = inkOf(f);
  ASSERT_FALSE(ink.empty());
  EXPECT_GT(ink.right - ink.left, 100);
  const double at = highestStrokeAt(f, ink);
  if (c.firstLetterOnTheRight)
    EXPECT_GT(at, 0.75) << c.what;
  else
    EXPECT_LT(at, 0.25) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    ArabicAndLatin, TextDirection,
    ::testing::Values(Direction{"arabic", "\u0627 \u0628\u0628\u0628", kArabicFont, true},
                      Direction{"arabic_with_harakat", "\u0627\u064E \u0628\u0650\u0628\u0628",
                                kArabicFont, true},
                      Direction{"latin", "l ooo", kLatinFont, false},
                      Direction{"latin_in_the_arabic_font", "l ooo", kArabicFont, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ArabicShaping, LettersOfAWordAreJoined) {
  RenderFixture f;
  auto& r = f.renderer();
  const engine::TextStyle style{kArabicFont, 80};
  const float one = r.measureText("\u0628", style).width;
  const float word = r.measureText("\u0628\u0628\u0628\u0628", style).width;
  // Four joined behs (initial, two medial, final) are far narrower than four alone.
  EXPECT_GT(one, 0);
  EXPECT_LT(word, 4 * one * 0.8f);
}

TEST(ArabicShaping, AHarakahSitsOnItsLetterWithoutWidening) {
  auto inkOfText = [](const std::string& text) {
    RenderFixture f;
    auto scene = f.runScene();
    addLabel(scene, text, kArabicFont, 120);
    f.draw();
    return std::pair{inkOf(f), f.renderer().measureText(text, {kArabicFont, 120}).width};
  };
  const auto [bare, bareWidth] = inkOfText("\u0628");
  const auto [marked, markedWidth] = inkOfText("\u0628\u064E");  // beh with fatha
  ASSERT_FALSE(bare.empty());
  // The fatha is drawn above the letter, within its width.
  EXPECT_LT(marked.top, bare.top - 5);
  EXPECT_NEAR(markedWidth, bareWidth, bareWidth * 0.15f);
  EXPECT_GE(marked.left, bare.left - 3);
  EXPECT_LE(marked.right, bare.right + 3);
}

TEST(LabelColour, TheTextColourAndOpacityTintTheInk) {
  RenderFixture f;
  auto scene = f.runScene();
  auto label = addLabel(scene, "HHHH", kLatinFont, 100);
  label->setTextColor({255, 0, 0, 255});
  label->setAnchorPoint({0, 0});
  f.draw();
  const Ink ink = inkOf(f);
  ASSERT_FALSE(ink.empty());
  // The middle of the first H's left stem is fully covered.
  const int stem = ink.left + 3;
  const int middle = (ink.top + ink.bottom) / 2;
  EXPECT_TRUE(sdl_testing::near(f.pixel(stem, middle), {255, 0, 0, 255}, 8));
  label->setOpacity(128);
  f.draw();
  EXPECT_TRUE(sdl_testing::near(f.pixel(stem, middle), {128, 0, 0, 255}, 8));
}

TEST(LabelPlacement, TheAnchorOfTheTextBoxLandsOnThePositionFromTheFirstFrame) {
  struct Case {
    Vec2 anchor;
    Vec2 position;
  };
  for (const Case& c :
       {Case{{0, 0}, {100, 100}}, Case{{0.5f, 0.5f}, {640, 384}}, Case{{1, 1}, {1200, 700}}}) {
    RenderFixture f;
    auto scene = f.runScene();
    auto label = addLabel(scene, "HHHH", kLatinFont, 60);
    label->setAnchorPoint(c.anchor);
    label->setPosition(c.position);
    f.draw();
    const Ink ink = inkOf(f);
    const engine::Size box = f.renderer().measureText("HHHH", {kLatinFont, 60});
    // The box, in frame pixels (y down), that has the anchor on the position.
    const float left = c.position.x - c.anchor.x * box.width;
    const float top = 768 - (c.position.y + (1 - c.anchor.y) * box.height);
    EXPECT_GE(ink.left, left - 1) << c.anchor.x;
    EXPECT_LE(ink.right, left + box.width + 1) << c.anchor.x;
    EXPECT_GE(ink.top, top - 1) << c.anchor.x;
    EXPECT_LE(ink.bottom, top + box.height + 1) << c.anchor.x;
    // Four capitals fill most of their box's width.
    EXPECT_GT(ink.right - ink.left, box.width * 0.8f) << c.anchor.x;
  }
}

TEST(TextSharpness, TextIsRenderedAtThePixelSizeOfTheOutput) {
  RenderFixture small({640, 384});
  RenderFixture large({2560, 1536});
  const engine::TextStyle style{kLatinFont, 40};
  const engine::Size atHalf = small.renderer().measureText("Iqro' 1", style);
  const engine::Size atDouble = large.renderer().measureText("Iqro' 1", style);
  for (auto* f : {&small, &large}) {
    auto scene = f->runScene();
    addLabel(scene, "Iqro' 1", kLatinFont, 40);
    f->draw();
  }
  // The box in design units is the same at both zooms, drawn with four times the pixels.
  EXPECT_NEAR(atHalf.width, atDouble.width, atDouble.width * 0.05f);
  EXPECT_NEAR(atHalf.height, atDouble.height, atDouble.height * 0.05f);
  const Ink half = inkOf(small), twice = inkOf(large);
  EXPECT_NEAR(twice.bottom - twice.top, 4.0 * (half.bottom - half.top),
              0.1 * (twice.bottom - twice.top));
}

TEST(TextCache, TheMeasureIsTheSizeOfTheRendering) {
  RenderFixture f;
  auto& texts = f.renderer().texts();
  const std::string arabic = f.path(kArabicFont), latin = f.path(kLatinFont);
  const std::pair<const char*, const std::string*> cases[] = {
      {"\u0628\u064E\u062A\u064E \u062B\u064E", &arabic},
      {"\u0627", &arabic},
      {"Score: 120", &latin},
      {"Iqro' 1", &arabic},
      {"two\nlines", &latin},
  };
  for (const auto& [text, font] : cases)
    for (int size : {20, 61, 220}) {
      const auto measured = texts.measure(text, *font, size, engine::TextAlignment::Center);
      const auto& drawn = texts.get(text, *font, size, engine::TextAlignment::Center, {1, 2, 3});
      EXPECT_GT(measured.width, 0) << text;
      EXPECT_EQ(measured.width, drawn.width) << text << " at " << size;
      EXPECT_EQ(measured.height, drawn.height) << text << " at " << size;
    }
}

TEST(TextCache, ALabelThatDoesNotChangeIsRenderedOnce) {
  RenderFixture f({320, 192});
  auto scene = f.runScene();
  auto label = addLabel(scene, "\u0628\u064E", kArabicFont, 60);
  auto& texts = f.renderer().texts();
  for (int i = 0; i < 5; ++i) f.draw();
  EXPECT_EQ(texts.renderings(), 1u);
  for (std::uint8_t opacity : {200, 100, 30}) {
    label->setOpacity(opacity);
    f.draw();
  }
  EXPECT_EQ(texts.renderings(), 1u) << "opacity is applied when drawing";
  label->setTextColor({0, 0, 0, 255});
  f.draw();
  f.draw();
  EXPECT_EQ(texts.renderings(), 2u) << "a new colour is rendered once";
  label->setString("\u062A\u064E");
  f.draw();
  f.draw();
  EXPECT_EQ(texts.renderings(), 3u);
}

TEST(TextCache, TextNoLongerDrawnIsReleased) {
  RenderFixture f({64, 64});
  auto scene = f.runScene();
  auto label = addLabel(scene, "1", kLatinFont, 20);
  f.draw();
  auto& texts = f.renderer().texts();
  ASSERT_EQ(texts.size(), 1u);
  label->setString("2");
  for (std::uint64_t i = 0; i < engine::sdl::TextCache::kKeepFrames; ++i) f.draw();
  EXPECT_EQ(texts.size(), 1u) << "only the text still shown is kept";
}

TEST(LabelFont, AMissingFontDrawsNothingAndIsLoggedOnce) {
  RenderFixture f;
  auto scene = f.runScene();
  addLabel(scene, "Score: 0", "fonts/none.ttf", 40);
  f.draw();
  f.draw();
  EXPECT_TRUE(inkOf(f).empty());
  int lines = 0;
  for (const auto& line : f.harness.lines("log"))
    if (line.find("missing font: fonts/none.ttf") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

}  // namespace

// A label fitted to a box: text whose ink would cross the box is drawn just small enough that
// every lit pixel stays inside it, and the ink the renderer measures is the ink it draws; text
// that fits is drawn as it is.
struct FitCase {
  const char* what;
  const char* text;
  float size;
  engine::Size box;
  bool shrinks;
};

class LabelFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LabelFit, TheInkStaysInsideTheBox) {
  const FitCase& c = GetParam();
  RenderFixture f;
  auto scene = f.runScene();
  auto label = addLabel(scene, c.text, kArabicFont, c.size);
  f.draw();
  const Ink free = inkOf(f);
  label->fitInto(c.box);
  f.draw();
  const Ink fitted = inkOf(f);
  ASSERT_FALSE(fitted.empty());
  // The box is centred on the label at (640, 384), y down in the frame; a pixel of slack for
  // antialiasing.
  const float left = 640 - c.box.width / 2, top = 384 - c.box.height / 2;
  EXPECT_GE(fitted.left, left - 1);
  EXPECT_LE(fitted.right, left + c.box.width + 1);
  EXPECT_GE(fitted.top, top - 1);
  EXPECT_LE(fitted.bottom, top + c.box.height + 1);
  if (c.shrinks) {
    EXPECT_LT(fitted.count, free.count * 0.9) << "the free text crossed the box";
  } else {
    EXPECT_EQ(fitted.count, free.count);
    EXPECT_EQ(fitted.left, free.left);
    EXPECT_EQ(fitted.top, free.top);
  }
  // What the label reports is what it drew, within the fringe of antialiasing (the measure
  // counts fainter pixels than `lit` does, and the drawing is the measured text scaled).
  const engine::Rect ink = label->inkAroundPosition(f.renderer());
  EXPECT_NEAR(640 + ink.origin.x, fitted.left, 2.5);
  EXPECT_NEAR(640 + ink.origin.x + ink.size.width, fitted.right + 1, 2.5);
  EXPECT_NEAR(384 - ink.origin.y - ink.size.height, fitted.top, 2.5);
  EXPECT_NEAR(384 - ink.origin.y, fitted.bottom + 1, 2.5);
}

INSTANTIATE_TEST_SUITE_P(
    Syllables, LabelFit,
    ::testing::Values(FitCase{"wide_sad_in_a_narrow_third", "\u0635\u064E", 220, {130, 300}, true},
                      FitCase{
                          "tall_alef_with_hamza_in_a_low_cell", "\u0623\u064E", 60, {50, 60}, true},
                      FitCase{"jim_whose_tail_hangs_low", "\u062C\u064E", 60, {50, 60}, true},
                      FitCase{"small_ba_in_a_roomy_box", "\u0628\u064E", 60, {120, 160}, false}),
    [](const auto& info) { return std::string(info.param.what); });
