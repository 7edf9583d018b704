// The lesson's labels as the renderer really inks them (the real fonts of the built tree, the
// ink found in the rendered text), on every page of the shipped lessons: in the item strip,
// the three syllables of an item stay inside their button's rim and clear of each other, so that a
// child sees three syllables and not one word; on the letter tile, each syllable stays between
// the dashed dividers of its third, whichever syllable of the page it shows; the page number
// stays inside its disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sdl/software_frame.h"
#include "lesson_harness.h"
#include "shell/navigation.h"
#include "tests/support/ink.h"

namespace {

using lesson_testing::LessonHarness;
using testing_support::allOfType;
using testing_support::childrenOfType;
using testing_support::showing;

// The dashed dividers of the letter tile lie 90 either side of its middle.
constexpr float kDividerOffset = 90;
// The page number's disc on the page panel: its centre and radius.
constexpr engine::Vec2 kDiscCentre{47, 50};
constexpr float kDiscRadius = 38;
// The clear space a child needs between two syllables of one item.
constexpr float kSyllableGap = 4;
// An item button's rim (3 of margin and a border of 6) and the clear face a letter keeps from
// it, so that even the wide ص and س do not run into it.
constexpr float kButtonRim = 9;
constexpr float kRimGap = 10;

using Box = testing_support::InkBox;
using testing_support::inkIn;

int pageCount(LessonHarness& h) {
  return static_cast<int>(
      h.runner.assets().readPlist("data.plist").value().at(0).at("sub_juz").asArray().size());
}

TEST(LessonInk, EveryItemShowsThreeSeparateSyllablesInsideItsButton) {
  LessonHarness h(lesson_testing::shippedCatalogueText());
  engine::sdl::SoftwareFrame frame({1280, 768}, h.runner.assets(), h.runner.events());
  ASSERT_TRUE(frame.valid());
  const int pages = pageCount(h);
  ASSERT_GT(pages, 30);
  for (int page = 0; page < pages; ++page) {
    h.start(lessonScene(h.director(), 0, page));
    for (const auto& item : allOfType<engine::ListView>(h.scene()).at(0)->items()) {
      const engine::Size button = item->contentSize();
      const auto labels = childrenOfType<engine::Label>(*item);
      ASSERT_EQ(labels.size(), 3U);
      std::array<Box, 3> boxes;
      for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(testing::Message() << "page " << page + 1 << ", item " << item->tag()
                                        << ", syllable " << k + 1 << " " << labels[k]->string());
        boxes[k] = inkIn(*labels[k], frame.renderer());
        EXPECT_GE(boxes[k].left, kButtonRim + kRimGap);
        EXPECT_LE(boxes[k].right, button.width - kButtonRim - kRimGap);
        EXPECT_GE(boxes[k].bottom, 0);
        EXPECT_LE(boxes[k].top, button.height);
        // Syllable 1 at the right, as Arabic is read: each next one lies clear to its left.
        if (k > 0) {
          EXPECT_LE(boxes[k].right + kSyllableGap, boxes[k - 1].left);
        }
      }
    }
  }
}

TEST(LessonInk, EverySyllableOnTheLetterTileStaysBetweenItsDividers) {
  LessonHarness h(lesson_testing::shippedCatalogueText());
  engine::sdl::SoftwareFrame frame({1280, 768}, h.runner.assets(), h.runner.events());
  ASSERT_TRUE(frame.valid());
  const int pages = pageCount(h);
  for (int page = 0; page < pages; ++page) {
    h.start(lessonScene(h.director(), 0, page));
    h.wait(2.5);  // the tile's syllables have popped in to their resting size
    engine::Node& tile = showing(h.scene(), "belajar/box-huruf1.png");
    const auto onTile = childrenOfType<engine::Label>(tile);
    ASSERT_EQ(onTile.size(), 3U);
    const float middle = tile.contentSize().width / 2;
    // Right, middle and left third, as syllables 1, 2 and 3 sit.
    const std::array<std::pair<float, float>, 3> thirds{
        {{middle + kDividerOffset, tile.contentSize().width},
         {middle - kDividerOffset, middle + kDividerOffset},
         {0, middle - kDividerOffset}}};
    for (const auto& item : allOfType<engine::ListView>(h.scene()).at(0)->items()) {
      const auto inStrip = childrenOfType<engine::Label>(*item);
      for (std::size_t k = 0; k < 3; ++k) {
        onTile[k]->setString(inStrip[k]->string());
        SCOPED_TRACE(testing::Message() << "page " << page + 1 << ", syllable " << k + 1 << " "
                                        << inStrip[k]->string());
        const Box ink = inkIn(*onTile[k], frame.renderer());
        EXPECT_GE(ink.left, thirds[k].first);
        EXPECT_LE(ink.right, thirds[k].second);
      }
    }
  }
}

TEST(LessonInk, EveryPageNumberStaysInsideItsDisc) {
  LessonHarness h(lesson_testing::shippedCatalogueText());
  engine::sdl::SoftwareFrame frame({1280, 768}, h.runner.assets(), h.runner.events());
  ASSERT_TRUE(frame.valid());
  const int pages = pageCount(h);
  for (int page = 0; page < pages; ++page) {
    h.start(lessonScene(h.director(), 0, page));
    const auto numbers = childrenOfType<engine::Label>(showing(h.scene(), "belajar/panelSub.png"));
    ASSERT_EQ(numbers.size(), 1U);
    SCOPED_TRACE(numbers[0]->string());
    const Box ink = inkIn(*numbers[0], frame.renderer());
    for (const float x : {ink.left, ink.right}) {
      for (const float y : {ink.bottom, ink.top}) {
        EXPECT_LE(std::hypot(x - kDiscCentre.x, y - kDiscCentre.y), kDiscRadius)
            << "corner (" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
