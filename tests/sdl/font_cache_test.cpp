// The fonts while a window is resized again and again: only a few faces stay open, each closed
// when it is pushed out, and a font that could not be opened is tried again.
#include "engine/sdl/font_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/sdl/sdl_session.h"
#include "engine/sdl/text_cache.h"
#include "tests/sdl/render_fixture.h"
#include "tests/support/recording_log.h"

namespace {

namespace fs = std::filesystem;
using engine::sdl::FontCache;
using sdl_testing::RenderFixture;

std::size_t openFiles() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

struct FontCacheTest : ::testing::Test {
  engine::sdl::SdlSession fonts{0};
  testing_support::RecordingLog log;
  FontCache cache{log};
  RenderFixture files;  // a throw-away folder to copy fonts into
};

TEST_F(FontCacheTest, AResizeLoopKeepsOnlyAFewFacesOpen) {
  const std::size_t before = openFiles();
  std::size_t most = 0;
  // Each window size asks for every label's size scaled anew; three rounds of dragging.
  for (int round = 0; round < 3; ++round)
    for (int size = 10; size <= 400; size += 5) {
      ASSERT_NE(cache.get(sdl_testing::kLatinFontFile, size), nullptr) << size;
      ASSERT_NE(cache.get(sdl_testing::kArabicFontFile, size / 2 + 1), nullptr) << size;
      cache.endFrame();
      EXPECT_LE(cache.openFaces(), FontCache::kKeptFaces);
      most = std::max(most, openFiles() - std::min(before, openFiles()));
    }
  // A face open is a file open: those pushed out were closed.
  EXPECT_LE(most, FontCache::kKeptFaces);
  EXPECT_TRUE(log.lines.empty()) << log.lines[0];
}

TEST_F(FontCacheTest, TheFacesInUseStayOpen) {
  const std::string font = files.path("fonts/kept.ttf");
  fs::create_directories(fs::path(font).parent_path());
  fs::copy_file(sdl_testing::kLatinFontFile, font);
  ASSERT_NE(cache.get(font, 40), nullptr);
  for (int size = 1; size < static_cast<int>(FontCache::kKeptFaces); ++size) {
    ASSERT_NE(cache.get(font, 100 + size), nullptr);
    ASSERT_NE(cache.get(font, 40), nullptr);  // used every frame, as a still label's is
  }
  // With the file gone, only a face still open can be had.
  fs::remove(font);
  EXPECT_NE(cache.get(font, 40), nullptr);
  EXPECT_NE(cache.get(font, 100 + static_cast<int>(FontCache::kKeptFaces) - 1), nullptr);
  EXPECT_EQ(cache.get(font, 12), nullptr);
}

TEST_F(FontCacheTest, AFontThatCouldNotBeOpenedIsTriedAgainAFewFramesLater) {
  const std::string font = files.path("fonts/late.ttf");
  EXPECT_EQ(cache.get(font, 40), nullptr);
  fs::create_directories(fs::path(font).parent_path());
  fs::copy_file(sdl_testing::kLatinFontFile, font);
  for (std::uint64_t frame = 1; frame < FontCache::kRetryFrames; ++frame) {
    cache.endFrame();
    ASSERT_EQ(cache.get(font, 40), nullptr) << "retried after " << frame << " frames";
  }
  cache.endFrame();
  EXPECT_NE(cache.get(font, 40), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("unreadable font: " + font), std::string::npos) << log.lines[0];
}

TEST(TextCache, AFontThatOpensLateIsDrawnOnceItDoes) {
  RenderFixture f;
  auto& texts = f.renderer().texts();
  const std::string font = f.path("fonts/late.ttf");
  auto drawn = [&] {
    return texts.get("Score: 80", font, 40, engine::TextAlignment::Center, {0, 0, 0}).texture !=
           nullptr;
  };
  EXPECT_FALSE(drawn());
  fs::copy_file(sdl_testing::kLatinFontFile, font);
  for (std::uint64_t frame = 0; frame < FontCache::kRetryFrames; ++frame) {
    EXPECT_FALSE(drawn());
    texts.endFrame();
  }
  EXPECT_TRUE(drawn());
  EXPECT_GT(texts.measure("Score: 80", font, 40, engine::TextAlignment::Center).width, 0);
}

}  // namespace
