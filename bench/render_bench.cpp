// Drawing in SDL's software renderer at 1280 x 768: a busy screen (a full-screen background,
// 60 pictures and 20 labels, half of them Arabic), the floating-bubble game at its busiest
// (eight rising bubbles of three Arabic pieces each), and the cost of text with and without the
// cache. On the app's screens a few pictures at a time pulse (scale) or fade, and turning is
// rare (the splash); the "heavy" variant turns, scales and fades a quarter of them each, to
// show what those cost in software.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/actions.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "tests/sdl/render_fixture.h"

namespace {

using sdl_testing::RenderFixture;

const char* const kArabic[] = {"\u0628\u064E", "\u062A\u064E \u062B\u064E",
                               "\u0628\u064E\u062A\u064E\u062B\u064E", "\u0627\u064E",
                               "\u062C\u064E \u062D\u064E"};

struct Mix {
  int turned, scaled, faded;  // how many of the 60 pictures
};
constexpr Mix kAppLike{2, 6, 4};
constexpr Mix kHeavy{15, 15, 15};

std::vector<engine::LabelPtr> buildBusyScreen(RenderFixture& f, Mix mix) {
  f.solidPicture("bg.png", 1280, 768, {90, 170, 230, 255});
  f.quadrantPicture("tile.png", 96, 96, {255, 200, 0, 255}, {255, 120, 0, 200}, {0, 200, 120, 160},
                    {255, 255, 255, 255});
  auto scene = f.runScene();
  auto bg = engine::Sprite::create(f.assets(), "bg.png");
  bg->setPosition(640, 384);
  scene->addChild(bg);
  for (int i = 0; i < 60; ++i) {
    auto tile = engine::Sprite::create(f.assets(), "tile.png");
    tile->setPosition(60 + static_cast<float>(i % 12) * 105, 80 + static_cast<float>(i / 12) * 140);
    // Spread the changed pictures over the screen: every fourth one from the first, second or
    // third, as far as each count goes.
    if (i % 4 == 1 && i / 4 < mix.turned) tile->setRotation(15);
    if (i % 4 == 2 && i / 4 < mix.scaled) tile->setScale(1.3f);
    if (i % 4 == 3 && i / 4 < mix.faded) tile->setOpacity(160);
    scene->addChild(tile);
  }
  std::vector<engine::LabelPtr> labels;
  for (int i = 0; i < 20; ++i) {
    const bool arabic = i % 2 == 0;
    auto label =
        arabic ? engine::Label::createWithTTF(kArabic[i / 2 % 5], sdl_testing::kArabicFont, 90)
               : engine::Label::createWithTTF("Score: " + std::to_string(i * 10),
                                              sdl_testing::kLatinFont, 40);
    label->setTextColor({20, 20, 20, 255});
    label->setPosition(80 + static_cast<float>(i % 5) * 260, 120 + static_cast<float>(i / 5) * 160);
    scene->addChild(label);
    labels.push_back(label);
  }
  return labels;
}

void BusyFrameInSoftware(benchmark::State& state) {
  RenderFixture f;
  buildBusyScreen(f, kAppLike);
  f.draw();  // loads the pictures and renders the text once
  for (auto _ : state) f.draw();
}
BENCHMARK(BusyFrameInSoftware)->Unit(benchmark::kMillisecond);

void BusyFrameInSoftwareHeavy(benchmark::State& state) {
  RenderFixture f;
  buildBusyScreen(f, kHeavy);
  f.draw();
  for (auto _ : state) f.draw();
}
BENCHMARK(BusyFrameInSoftwareHeavy)->Unit(benchmark::kMillisecond);

void BusyFrameWithEveryLabelChanging(benchmark::State& state) {
  RenderFixture f;
  auto labels = buildBusyScreen(f, kAppLike);
  std::vector<std::string> texts;
  for (const auto& label : labels) texts.push_back(label->string());
  f.draw();
  int n = 0;
  for (auto _ : state) {
    // Each label shows its text with a new number: rendered again every frame.
    ++n;
    for (std::size_t i = 0; i < labels.size(); ++i)
      labels[i]->setString(texts[i] + " " + std::to_string(n));
    f.draw();
  }
}
BENCHMARK(BusyFrameWithEveryLabelChanging)->Unit(benchmark::kMillisecond);

// The floating-bubble game's playfield: background, the two counter boxes with their icons and
// numbers, the back and sound buttons, and eight see-through bubbles, each with three Arabic
// pieces of size 80, rising all the time.
void BubbleFrameInSoftware(benchmark::State& state) {
  RenderFixture f;
  f.solidPicture("bg.png", 1280, 768, {90, 170, 230, 255});
  f.solidPicture("box.png", 320, 110, {60, 90, 190, 255});
  f.solidPicture("icon.png", 86, 86, {40, 200, 90, 255});
  f.solidPicture("button.png", 100, 100, {255, 160, 40, 255});
  f.quadrantPicture("bubble.png", 274, 274, {200, 240, 255, 120}, {160, 225, 245, 225},
                    {160, 225, 245, 225}, {200, 240, 255, 120});
  auto scene = f.runScene();
  auto bg = engine::Sprite::create(f.assets(), "bg.png");
  bg->setPosition(640, 384);
  scene->addChild(bg);
  for (int i = 0; i < 8; ++i) {
    auto bubble = engine::Button::create(f.assets(), "bubble.png");
    const float x = 200 + static_cast<float>(i % 4) * 293;
    bubble->setPosition(x, 60 + static_cast<float>(i) * 90);
    const float pieceX[] = {220, 137, 54};
    for (int p = 0; p < 3; ++p) {
      auto piece = engine::Label::createWithTTF(kArabic[(i + p) % 5], sdl_testing::kArabicFont, 80);
      piece->setTextColor({0, 0, 0, 255});
      piece->setPosition(pieceX[p], 137);
      bubble->addChild(piece);
    }
    bubble->runAction(engine::repeatForever(engine::sequence(
        {engine::moveBy(3.0, {0, 200}), engine::moveTo(0.0, bubble->position())})));
    scene->addChild(bubble);
  }
  for (float side : {-1.0f, 1.0f}) {
    auto box = engine::Sprite::create(f.assets(), "box.png");
    box->setPosition(640 + side * 240, 768 - 65);
    auto icon = engine::Sprite::create(f.assets(), "icon.png");
    icon->setPosition(50, 55);
    box->addChild(icon);
    auto count = engine::Label::createWithTTF("0", sdl_testing::kLatinFont, 60);
    count->setPosition(192, 40);
    box->addChild(count);
    scene->addChild(box, 1);
    auto button = engine::Button::create(f.assets(), "button.png");
    button->setPosition(side < 0 ? 60 : 1220, 768 - 60);
    scene->addChild(button, 1);
  }
  f.director().step(1.0 / 60);
  f.draw();
  for (auto _ : state) {
    f.director().step(1.0 / 60);
    f.draw();
  }
}
BENCHMARK(BubbleFrameInSoftware)->Unit(benchmark::kMillisecond);

void ArabicLabelCached(benchmark::State& state) {
  RenderFixture f;
  auto& texts = f.renderer().texts();
  const std::string font = f.path(sdl_testing::kArabicFont);
  texts.get(kArabic[2], font, 90, engine::TextAlignment::Center, {0, 0, 0});
  for (auto _ : state)
    benchmark::DoNotOptimize(
        texts.get(kArabic[2], font, 90, engine::TextAlignment::Center, {0, 0, 0}));
}
BENCHMARK(ArabicLabelCached)->Unit(benchmark::kMicrosecond);

void ArabicLabelRenderedEachTime(benchmark::State& state) {
  RenderFixture f;
  auto& texts = f.renderer().texts();
  const std::string font = f.path(sdl_testing::kArabicFont);
  int n = 0;
  for (auto _ : state) {
    // A new text each time: a number after the syllables defeats the cache.
    const std::string text = std::string(kArabic[2]) + " " + std::to_string(++n);
    benchmark::DoNotOptimize(texts.get(text, font, 90, engine::TextAlignment::Center, {0, 0, 0}));
    if (n % 100 == 0) texts.endFrame();
  }
}
BENCHMARK(ArabicLabelRenderedEachTime)->Unit(benchmark::kMicrosecond);

}  // namespace
