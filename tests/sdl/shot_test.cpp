// Screenshots: the current frame as a PNG of the frame's size, drawn without any display.
#include "engine/sdl/shot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "tests/sdl/render_fixture.h"

namespace {

using sdl_testing::near;
using sdl_testing::RenderFixture;

TEST(Shot, WritesTheFrameAsAPngOfTheFrameSize) {
  RenderFixture f({640, 400});
  auto scene = f.runScene();
  auto left = engine::LayerColor::create(sdl_testing::kRed, {640, 800});
  scene->addChild(left);
  const std::string path = f.path("shot.png");
  ASSERT_TRUE(engine::sdl::writeShot(f.director(), f.assets(), path, f.harness.runner.events()));
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 640);
  EXPECT_EQ(png->h, 400);
  // The design is 1280 wide: the red half is the frame's left half.
  EXPECT_TRUE(near(sdl_testing::pixelAt(png, 100, 200), sdl_testing::kRed));
  EXPECT_TRUE(near(sdl_testing::pixelAt(png, 540, 200), sdl_testing::kBlack));
  SDL_FreeSurface(png);
}

TEST(Shot, AFileThatCannotBeWrittenIsLoggedAndReported) {
  RenderFixture f({64, 64});
  f.runScene();
  // No folder to open the file in; a device that takes no byte (a full disk).
  for (const std::string& path : {f.path("no/such/dir/shot.png"), std::string("/dev/full")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(engine::sdl::writeShot(f.director(), f.assets(), path, f.harness.runner.events()));
    const auto logs = f.harness.lines("log");
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("shot: could not write " + path), std::string::npos);
  }
}

}  // namespace
