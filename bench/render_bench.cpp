// Drawing in SDL's software renderer at 1280 x 768: a busy screen (a full-screen background,
// 60 pictures and 20 labels, half of them Arabic), and the cost of text with and without the
// cache. On the app's screens a few pictures at a time pulse (scale) or fade, and turning is
// rare (the splash); the "heavy" variant turns, scales and fades a quarter of them each, to
// show what those cost in software. Beside it, the same heavy frame's draw calls made straight
// through SDL by a plain program, the reference to read it against in the same run.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// Where the busy screen's picture `i` of 60 stands (its centre, y up) and how it is drawn.
struct TileLook {
  float x, y, rotation = 0, scale = 1;
  std::uint8_t opacity = 255;
};
TileLook tileLook(int i, Mix mix) {
  TileLook look{60 + static_cast<float>(i % 12) * 105, 80 + static_cast<float>(i / 12) * 140};
  // Spread the changed pictures over the screen: every fourth one from the first, second or
  // third, as far as each count goes.
  if (i % 4 == 1 && i / 4 < mix.turned) look.rotation = 15;
  if (i % 4 == 2 && i / 4 < mix.scaled) look.scale = 1.3f;
  if (i % 4 == 3 && i / 4 < mix.faded) look.opacity = 160;
  return look;
}

// The busy screen's label `i` of 20.
struct LabelLook {
  std::string text;
  const char* font;
  int size;
  float x, y;  // its centre, y up
};
LabelLook labelLook(int i) {
  const bool arabic = i % 2 == 0;
  return {arabic ? kArabic[i / 2 % 5] : "Score: " + std::to_string(i * 10),
          arabic ? sdl_testing::kArabicFont : sdl_testing::kLatinFont, arabic ? 90 : 40,
          80 + static_cast<float>(i % 5) * 260, 120 + static_cast<float>(i / 5) * 160};
}
constexpr SDL_Color kLabelColour{20, 20, 20, 255};

void writeBusyPictures(RenderFixture& f) {
  f.solidPicture("bg.png", 1280, 768, {90, 170, 230, 255});
  f.quadrantPicture("tile.png", 96, 96, {255, 200, 0, 255}, {255, 120, 0, 200}, {0, 200, 120, 160},
                    {255, 255, 255, 255});
}

std::vector<engine::LabelPtr> buildBusyScreen(RenderFixture& f, Mix mix) {
  writeBusyPictures(f);
  auto scene = f.runScene();
  auto bg = engine::Sprite::create(f.assets(), "bg.png");
  bg->setPosition(640, 384);
  scene->addChild(bg);
  for (int i = 0; i < 60; ++i) {
    const TileLook look = tileLook(i, mix);
    auto tile = engine::Sprite::create(f.assets(), "tile.png");
    tile->setPosition(look.x, look.y);
    tile->setRotation(look.rotation);
    tile->setScale(look.scale);
    tile->setOpacity(look.opacity);
    scene->addChild(tile);
  }
  std::vector<engine::LabelPtr> labels;
  for (int i = 0; i < 20; ++i) {
    const LabelLook look = labelLook(i);
    auto label = engine::Label::createWithTTF(look.text, look.font, static_cast<float>(look.size));
    label->setTextColor({kLabelColour.r, kLabelColour.g, kLabelColour.b, kLabelColour.a});
    label->setPosition(look.x, look.y);
    scene->addChild(label);
    labels.push_back(label);
  }
  return labels;
}

// The busy screen drawn by a plain SDL program into a software renderer of its own: the same
// picture files as textures in the same format (the background unblended, as the engine copies
// an opaque picture), each picture one SDL_RenderCopyExF with its turn, size and alpha mod, the
// labels rendered once into textures.
class RawSdlFrame {
 public:
  RawSdlFrame(RenderFixture& f, Mix mix) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    target_ = SDL_CreateSoftwareRenderer(surface_);
    background_ = load(f.path("bg.png"));
    tile_ = load(f.path("tile.png"));
    SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
    // As the engine loads pictures: smoothed when scaled.
    SDL_SetTextureScaleMode(background_, SDL_ScaleModeLinear);
    SDL_SetTextureScaleMode(tile_, SDL_ScaleModeLinear);
    for (int i = 0; i < 60; ++i) tiles_.push_back(tileLook(i, mix));
    for (int i = 0; i < 20; ++i) addLabel(f, labelLook(i));
  }
  ~RawSdlFrame() {
    for (const Label& label : labels_) SDL_DestroyTexture(label.texture);
    SDL_DestroyTexture(tile_);
    SDL_DestroyTexture(background_);
    SDL_DestroyRenderer(target_);
    SDL_FreeSurface(surface_);
  }
  RawSdlFrame(const RawSdlFrame&) = delete;
  RawSdlFrame& operator=(const RawSdlFrame&) = delete;

  void draw() {
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    SDL_RenderCopy(target_, background_, nullptr, nullptr);
    for (const TileLook& look : tiles_) {
      const float size = 96 * look.scale;
      const SDL_FRect to{look.x - size / 2, kHeight - look.y - size / 2, size, size};
      SDL_SetTextureAlphaMod(tile_, look.opacity);
      SDL_RenderCopyExF(target_, tile_, nullptr, &to, look.rotation, nullptr, SDL_FLIP_NONE);
    }
    for (const Label& label : labels_) SDL_RenderCopyF(target_, label.texture, nullptr, &label.to);
    SDL_RenderFlush(target_);
  }

 private:
  static constexpr int kWidth = 1280, kHeight = 768;
  struct Label {
    SDL_Texture* texture;
    SDL_FRect to;
  };
  // A picture file as a texture in the output's own format, as the engine loads it, so that
  // its copies need no conversion.
  SDL_Texture* load(const std::string& path) {
    SDL_Surface* file = IMG_Load(path.c_str());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target_, argb);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(file);
    return texture;
  }
  void addLabel(RenderFixture& f, const LabelLook& look) {
    TTF_Font* font = TTF_OpenFont(f.path(look.font).c_str(), look.size);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, look.text.c_str(), kLabelColour);
    const auto w = static_cast<float>(text->w), h = static_cast<float>(text->h);
    labels_.push_back({SDL_CreateTextureFromSurface(target_, text),
                       {look.x - w / 2, kHeight - look.y - h / 2, w, h}});
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
  }

  SDL_Surface* surface_;
  SDL_Renderer* target_;
  SDL_Texture* background_;
  SDL_Texture* tile_;
  std::vector<TileLook> tiles_;
  std::vector<Label> labels_;
};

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

void BusyFrameInRawSdlHeavy(benchmark::State& state) {
  RenderFixture f;  // the picture files and fonts, and SDL and its fonts started
  writeBusyPictures(f);
  RawSdlFrame raw(f, kHeavy);
  raw.draw();
  for (auto _ : state) raw.draw();
}
BENCHMARK(BusyFrameInRawSdlHeavy)->Unit(benchmark::kMillisecond);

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
