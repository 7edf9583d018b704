// Sprites drawn by the software renderer: where their pixels land under position, anchor,
// scale, rotation and the fit of the design; the texture rectangle; tint and opacity.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "tests/sdl/render_fixture.h"

namespace {

using engine::Color4B;
using engine::FitPolicy;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using sdl_testing::kBlack;
using sdl_testing::kBlue;
using sdl_testing::kGreen;
using sdl_testing::kRed;
using sdl_testing::kWhite;
using sdl_testing::RenderFixture;

// The test picture: 100 x 60, red top-left, green top-right, blue bottom-left, white
// bottom-right.
void addQuadrants(RenderFixture& f) {
  f.quadrantPicture("quad.png", 100, 60, kRed, kGreen, kBlue, kWhite);
}

// One row of the placement table. Position and anchor are in the design's terms, with y going up,
// while `pixels` is in the frame's, with y going down, so each row states the result of the whole
// conversion by hand.
struct Placement {
  const char* what;
  Size frame;
  FitPolicy policy;
  Vec2 position;
  Vec2 anchor;
  Vec2 scale;
  // Degrees, positive clockwise.
  float rotation;
  // Where the picture must land, in frame pixels (origin top-left), and the colours of the
  // four quadrants of that rectangle as seen on screen (top-left, top-right, bottom-left,
  // bottom-right).
  Rect pixels;
  // Listed by place on the screen, not in the picture, so a turned or mirrored row has them in
  // another order than addQuadrants.
  Color4B seen[4];
};

class SpritePlacement : public ::testing::TestWithParam<Placement> {};

// Draws one sprite and samples the middle of each quadrant of the expected rectangle, then a point
// beyond each edge. The first samples prove orientation and rough place, the second that the
// picture is no larger than expected.
TEST_P(SpritePlacement, PixelsLandWhereThePlacementPutsThem) {
  const Placement& c = GetParam();
  RenderFixture f(c.frame);
  addQuadrants(f);
  // Has to come before runScene, which sizes the scene by the director's visible size, and that
  // depends on the design and the policy.
  f.director().setDesignResolution({1280, 768}, c.policy);
  auto scene = f.runScene();
  auto sprite = engine::Sprite::create(f.assets(), "quad.png");
  sprite->setPosition(c.position);
  sprite->setAnchorPoint(c.anchor);
  sprite->setScaleX(c.scale.x);
  sprite->setScaleY(c.scale.y);
  sprite->setRotation(c.rotation);
  scene->addChild(sprite);
  f.draw();

  const float x0 = c.pixels.origin.x, y0 = c.pixels.origin.y;
  const float w = c.pixels.size.width, h = c.pixels.size.height;
  // Quadrant middles lie well away from the colour borders, so rounding or smoothing there cannot
  // disturb them. For "centred", with x0 = 150, y0 = 438, w = 100 and h = 60, they are (175, 453),
  // (225, 453), (175, 483) and (225, 483).
  const Vec2 quarters[4] = {{x0 + w / 4, y0 + h / 4},
                            {x0 + 3 * w / 4, y0 + h / 4},
                            {x0 + w / 4, y0 + 3 * h / 4},
                            {x0 + 3 * w / 4, y0 + 3 * h / 4}};
  for (int q = 0; q < 4; ++q) {
    const auto px = static_cast<int>(quarters[q].x), py = static_cast<int>(quarters[q].y);
    EXPECT_TRUE(sdl_testing::near(f.pixel(px, py), c.seen[q]))
        << c.what << ": quadrant " << q << " at " << px << "," << py << " is "
        << int(f.pixel(px, py).r) << "," << int(f.pixel(px, py).g) << "," << int(f.pixel(px, py).b);
  }
  // Just outside each edge the frame is still black.
  const int midX = static_cast<int>(x0 + w / 2), midY = static_cast<int>(y0 + h / 2);
  // Three pixels of distance leave room for edges that fall between pixels, such as 140.625 in
  // "fixed height".
  const int outside[4][2] = {{static_cast<int>(x0) - 3, midY},
                             {static_cast<int>(x0 + w) + 3, midY},
                             {midX, static_cast<int>(y0) - 3},
                             {midX, static_cast<int>(y0 + h) + 3}};
  for (const auto& p : outside) {
    // pixelAt does not check its coordinates, so points beyond the frame must be skipped. In
    // "fixed height" the picture touches the left and bottom edges, which gives x = -3 and y =
    // 1083 in a frame 1080 high.
    if (p[0] < 0 || p[1] < 0 || p[0] >= c.frame.width || p[1] >= c.frame.height) continue;
    EXPECT_TRUE(sdl_testing::near(f.pixel(p[0], p[1]), kBlack))
        << c.what << ": outside at " << p[0] << "," << p[1];
  }
}

// The expected top is (visible height - design top) x pixels per unit. For "fixed width 4:3" that
// is (960 - 510) x 0.8 = 360, and the left is 590 x 0.8 = 472. The last row fixes the order of
// scale and rotation: stretching first makes 200 x 60, which turns into 60 x 200; turning first
// would give 120 x 100.
INSTANTIATE_TEST_SUITE_P(
    FitAnchorScaleRotation, SpritePlacement,
    ::testing::Values(
        // Design x 150..250, y 270..330; the frame is the design, y turned over.
        Placement{"centred",
                  {1280, 768},
                  FitPolicy::FixedWidth,
                  {200, 300},
                  {0.5f, 0.5f},
                  {1, 1},
                  0,
                  {{150, 438}, {100, 60}},
                  {kRed, kGreen, kBlue, kWhite}},
        // Lower-left anchor, twice the size: design x 100..300, y 100..220.
        Placement{"scaled",
                  {1280, 768},
                  FitPolicy::FixedWidth,
                  {100, 100},
                  {0, 0},
                  {2, 2},
                  0,
                  {{100, 548}, {200, 120}},
                  {kRed, kGreen, kBlue, kWhite}},
        // Half-size frame: 0.5 pixel a unit; design x 100..200, y 240..300.
        Placement{"half frame",
                  {640, 384},
                  FitPolicy::FixedWidth,
                  {200, 300},
                  {1, 1},
                  {1, 1},
                  0,
                  {{50, 234}, {50, 30}},
                  {kRed, kGreen, kBlue, kWhite}},
        // 16:9 by height: 1080 / 768 = 1.40625 pixels a unit; design 0..100 x 0..60.
        Placement{"fixed height",
                  {1920, 1080},
                  FitPolicy::FixedHeight,
                  {0, 0},
                  {0, 0},
                  {1, 1},
                  0,
                  {{0, 995.625f}, {140.625f, 84.375f}},
                  {kRed, kGreen, kBlue, kWhite}},
        // 4:3 by width: visible 1280 x 960, 0.8 pixel a unit; design 590..690 x 450..510.
        Placement{"fixed width 4:3",
                  {1024, 768},
                  FitPolicy::FixedWidth,
                  {640, 480},
                  {0.5f, 0.5f},
                  {1, 1},
                  0,
                  {{472, 360}, {80, 48}},
                  {kRed, kGreen, kBlue, kWhite}},
        // A quarter turn clockwise about the centre: 60 wide, 100 high; the top edge of the
        // picture is now its right edge.
        Placement{"quarter turn",
                  {1280, 768},
                  FitPolicy::FixedWidth,
                  {640, 384},
                  {0.5f, 0.5f},
                  {1, 1},
                  90,
                  {{610, 334}, {60, 100}},
                  {kBlue, kRed, kWhite, kGreen}},
        Placement{"quarter turn back",
                  {1280, 768},
                  FitPolicy::FixedWidth,
                  {640, 384},
                  {0.5f, 0.5f},
                  {1, 1},
                  -90,
                  {{610, 334}, {60, 100}},
                  {kGreen, kWhite, kRed, kBlue}},
        Placement{"half turn",
                  {1280, 768},
                  FitPolicy::FixedWidth,
                  {640, 384},
                  {0.5f, 0.5f},
                  {1, 1},
                  180,
                  {{590, 354}, {100, 60}},
                  {kWhite, kBlue, kGreen, kRed}},
        Placement{"mirrored",
                  {1280, 768},
                  FitPolicy::FixedWidth,
                  {640, 384},
                  {0.5f, 0.5f},
                  {-1, 1},
                  0,
                  {{590, 354}, {100, 60}},
                  {kGreen, kRed, kWhite, kBlue}},
        // Stretched along its width, then turned: 60 wide and 200 high.
        Placement{"turned and stretched",
                  {1280, 768},
                  FitPolicy::FixedWidth,
                  {640, 384},
                  {0.5f, 0.5f},
                  {2, 1},
                  90,
                  {{610, 284}, {60, 200}},
                  {kBlue, kRed, kWhite, kGreen}}),
    [](const auto& info) {
      // A test name may hold only letters, digits and underscores, so "fixed width 4:3" becomes
      // "fixed_width_4_3". Two rows whose names differ only in punctuation would clash.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The square's half diagonal is about 70.7 pixels, so a point is inside when |dx| + |dy| is below
// that. The four points 30 away along the axes are inside, one in each colour. The points at 46,
// 46 add up to 92 and are outside, though an unturned square, reaching 50 each way, would cover
// them.
TEST(SpriteRotation, AnEighthTurnIsDrawnExactly) {
  RenderFixture f;
  f.quadrantPicture("square.png", 100, 100, kRed, kGreen, kBlue, kWhite);
  auto scene = f.runScene();
  auto sprite = engine::Sprite::create(f.assets(), "square.png");
  sprite->setPosition(640, 384);
  sprite->setRotation(45);
  scene->addChild(sprite);
  f.draw();
  // Turned clockwise by 45 degrees the square stands on a corner: its top-left quarter is now
  // at the top, and the corners of the upright square are outside it.
  const int cx = 640, cy = 384;
  EXPECT_TRUE(sdl_testing::near(f.pixel(cx, cy - 30), kRed));
  EXPECT_TRUE(sdl_testing::near(f.pixel(cx + 30, cy), kGreen));
  EXPECT_TRUE(sdl_testing::near(f.pixel(cx, cy + 30), kWhite));
  EXPECT_TRUE(sdl_testing::near(f.pixel(cx - 30, cy), kBlue));
  for (int dx : {-46, 46})
    for (int dy : {-46, 46}) EXPECT_TRUE(sdl_testing::near(f.pixel(cx + dx, cy + dy), kBlack));
}

TEST(SpriteTextureRect, ShowsOnlyThatPartOfThePicture) {
  RenderFixture f;
  addQuadrants(f);
  auto scene = f.runScene();
  auto sprite = engine::Sprite::create(f.assets(), "quad.png");
  // The rectangle is in the picture's own pixels with y from the top, unlike the sprite's
  // position.
  sprite->setTextureRect({{50, 0}, {50, 30}});  // the green top-right quadrant
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(400, 400);
  // The part shown takes over the sprite's size: 50 x 30 doubled is 100 x 60, where the whole
  // picture would be 200 x 120. The points sampled below lie as near as 4 pixels to the edges, so
  // a rectangle that is off and lets in red, blue or white shows up.
  sprite->setScale(2);
  scene->addChild(sprite);
  f.draw();
  // Design x 400..500, y 400..460: pixels x 400..500, y 308..368, all green.
  for (int x : {404, 450, 496})
    for (int y : {312, 338, 364})
      EXPECT_TRUE(sdl_testing::near(f.pixel(x, y), kGreen)) << x << "," << y;
}

// One row of the tint table: the parent's values and the sprite's own, which are multiplied
// together.
struct Shade {
  const char* what;
  std::uint8_t parentOpacity;
  engine::Color3B parentColour;
  std::uint8_t opacity;
  engine::Color3B colour;
  Color4B expected;  // a white picture over the black frame
};

class SpriteShade : public ::testing::TestWithParam<Shade> {};

// The parent is a bare node that draws nothing itself, so its opacity and colour can reach the
// pixel only through the sprite. Nothing is switched on for that: cascading is expected by
// default.
TEST_P(SpriteShade, TintAndCascadingOpacityChangeThePixels) {
  const Shade& c = GetParam();
  RenderFixture f;
  f.solidPicture("white.png", 40, 40, kWhite);
  auto scene = f.runScene();
  auto parent = engine::Node::create();
  parent->setOpacity(c.parentOpacity);
  parent->setColor(c.parentColour);
  auto sprite = engine::Sprite::create(f.assets(), "white.png");
  sprite->setPosition(100, 100);
  sprite->setOpacity(c.opacity);
  sprite->setColor(c.colour);
  parent->addChild(sprite);
  scene->addChild(parent);
  f.draw();
  // The sprite's centre at design y = 100 is pixel row 768 - 100 = 668.
  EXPECT_TRUE(sdl_testing::near(f.pixel(100, 668), c.expected, 2)) << c.what;
}

// Opacities multiply as fractions of 255: 128 x 128 / 255 is about 64, hence green 64 in "both
// halves, green". Over black the result is the colour times that fraction, and the frame's own
// alpha stays 255.
INSTANTIATE_TEST_SUITE_P(
    TintAndOpacity, SpriteShade,
    ::testing::Values(
        Shade{"plain", 255, {255, 255, 255}, 255, {255, 255, 255}, kWhite},
        Shade{"red tint", 255, {255, 255, 255}, 255, {255, 0, 0}, kRed},
        Shade{"half opacity", 255, {255, 255, 255}, 128, {255, 255, 255}, {128, 128, 128, 255}},
        Shade{"parent half opacity",
              128,
              {255, 255, 255},
              255,
              {255, 255, 255},
              {128, 128, 128, 255}},
        Shade{"both halves, green", 128, {255, 255, 255}, 128, {0, 255, 0}, {0, 64, 0, 255}},
        Shade{"parent blue tint", 255, {0, 0, 255}, 255, {255, 255, 255}, kBlue},
        Shade{"transparent", 255, {255, 255, 255}, 0, {255, 255, 255}, kBlack}),
    [](const auto& info) {
      // The same cleaning as for the placements: "both halves, green" becomes
      // "both_halves__green".
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The glass has alpha 128, so it gives 128 / 255 of its blue and lets 127 / 255 of the red
// through: about {127, 0, 128}. The frame itself stays opaque.
TEST(SpriteBlending, TransparentPixelsLetWhatIsBehindThroughAndOpaqueOnesCover) {
  RenderFixture f;
  f.solidPicture("glass.png", 40, 40, {0, 0, 255, 128});
  f.solidPicture("card.png", 40, 40, kBlue);
  auto scene = f.runScene();
  // Added first so that it is drawn first and lies behind both pictures.
  scene->addChild(engine::LayerColor::create(kRed, {1280, 768}));
  for (auto [name, x] : {std::pair{"glass.png", 100.0f}, std::pair{"card.png", 200.0f}}) {
    auto sprite = engine::Sprite::create(f.assets(), name);
    // The pictures are 40 wide and 100 apart, so each blends with the red layer alone and not with
    // the other.
    sprite->setPosition(x, 100);
    scene->addChild(sprite);
  }
  f.draw();
  EXPECT_TRUE(sdl_testing::near(f.pixel(100, 668), {127, 0, 128, 255}, 3));
  EXPECT_TRUE(sdl_testing::near(f.pixel(200, 668), kBlue));
}

// Four sprites use two names, so two textures are expected. Drawing twice also shows that a later
// frame finds them again instead of adding more.
TEST(SpriteTextures, APictureIsLoadedOnceAndShared) {
  RenderFixture f;
  f.solidPicture("a.png", 10, 10, kRed);
  f.solidPicture("b.png", 10, 10, kBlue);
  auto scene = f.runScene();
  for (const char* name : {"a.png", "a.png", "b.png", "a.png"})
    scene->addChild(engine::Sprite::create(f.assets(), name));
  f.draw();
  f.draw();
  EXPECT_EQ(f.renderer().textures().size(), 2u);
}

TEST(SpriteTextures, APictureIsLoadedWhenItFirstShowsNotWhileItHasNoSize) {
  // A pop-in starts at scale 0: the frame before it grows does not wait on its decoding.
  RenderFixture f;
  f.solidPicture("pop.png", 10, 10, kRed);
  auto scene = f.runScene();
  auto sprite = engine::Sprite::create(f.assets(), "pop.png");
  sprite->setPosition(100, 100);
  sprite->setScale(0);
  scene->addChild(sprite);
  f.draw();
  // Creating the sprite and drawing it at scale 0 must both leave the renderer without a texture.
  EXPECT_EQ(f.renderer().textures().size(), 0u);
  // The same sprite now has a size; the next draw has to load the picture and show it in that very
  // frame, not one later.
  sprite->setScale(1);
  f.draw();
  EXPECT_EQ(f.renderer().textures().size(), 1u);
  EXPECT_TRUE(sdl_testing::near(f.pixel(100, 668), kRed));
}

// The tint must be applied for each sprite as it is drawn. Left over on the shared texture, one
// sprite's colour would show on another, or mix with it: red times green is black.
TEST(SpriteTextures, SpritesSharingATextureKeepTheirOwnTint) {
  RenderFixture f;
  f.solidPicture("white.png", 20, 20, kWhite);
  auto scene = f.runScene();
  const engine::Color3B tints[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int i = 0; i < 3; ++i) {
    auto sprite = engine::Sprite::create(f.assets(), "white.png");
    // The centres are 50 apart and the pictures 20 wide, so none covers another's sample point.
    sprite->setPosition(100 + 50 * i, 100);
    sprite->setColor(tints[i]);
    scene->addChild(sprite);
  }
  f.draw();
  EXPECT_TRUE(sdl_testing::near(f.pixel(100, 668), kRed));
  EXPECT_TRUE(sdl_testing::near(f.pixel(150, 668), kGreen));
  EXPECT_TRUE(sdl_testing::near(f.pixel(200, 668), kBlue));
}

}  // namespace
