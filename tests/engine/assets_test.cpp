/*
 * Checks how asset names become files, picture sizes and texts, and what is reported when that
 * fails. The PNG tests feed hand-built headers to readPngSize; the asset tests lay files out in a
 * scratch folder with two search roots and ask one Assets object for them. Failed pictures come
 * back as invalid objects with one log line per name, while failed texts and property lists carry
 * their reason in the result and leave the log empty.
 */
#include "engine/assets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/file_reader.h"
#include "engine/plist.h"
#include "service_test_support.h"

namespace engine {
namespace {

using engine::testing::RecordingLog;
using engine::testing::ScratchFolder;
using namespace std::string_literals;

std::string bigEndian(std::uint32_t n) {
  // Highest byte first, as PNG stores its numbers: 1280 becomes 00 00 05 00. The list of four
  // characters keeps the zero bytes, which a C string would end at.
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
          static_cast<char>(n)};
}

const std::string kSignature = "\x89PNG\r\n\x1a\n";

// The start of a PNG: signature, then an IHDR chunk (8-bit RGBA) with its CRC left at zero,
// which the size reader does not look at.
std::string pngHead(std::uint32_t width, std::uint32_t height, const std::string& type = "IHDR") {
  // 13 is the length of the IHDR data: two sides of 4 bytes and 5 single bytes. The explicit
  // length 5 is needed because the literal holds zeros and would otherwise stop after two bytes.
  return kSignature + bigEndian(13) + type + bigEndian(width) + bigEndian(height) +
         std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0);
}

struct PngCase {
  const char* label;
  std::string bytes;
  // Empty when the reader must refuse the bytes.
  std::optional<Size> size;
};

class PngSizeTest : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngSizeTest, ReadsTheHeader) {
  ScratchFolder folder;
  const auto path = folder.write("picture.png", GetParam().bytes);
  EXPECT_EQ(readPngSize(path), GetParam().size);
}

// The size ends at byte 24: 8 of signature, 4 of length, 4 of type and 4 for each side. So 24
// bytes are enough and 23 cut the height short. The bad signature swaps the first four bytes for
// four others, which leaves the rest in place. 0x80000000 is one more than the largest side PNG
// allows.
INSTANTIATE_TEST_SUITE_P(
    Files, PngSizeTest,
    ::testing::Values(PngCase{"small", pngHead(3, 2), Size{3, 2}},
                      PngCase{"design_size", pngHead(1280, 768), Size{1280, 768}},
                      PngCase{"only_signature_and_size", pngHead(7, 9).substr(0, 24), Size{7, 9}},
                      PngCase{"truncated", pngHead(7, 9).substr(0, 23), std::nullopt},
                      PngCase{"bad_signature", "\x89PNX" + pngHead(3, 2).substr(4), std::nullopt},
                      PngCase{"first_chunk_not_ihdr", pngHead(3, 2, "IDAT"), std::nullopt},
                      PngCase{"zero_width", pngHead(0, 2), std::nullopt},
                      PngCase{"side_too_large", pngHead(0x80000000u, 2), std::nullopt},
                      PngCase{"text_file", "just some text, not a picture", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PngSizeTest, MissingFileHasNoSize) {
  ScratchFolder folder;
  EXPECT_EQ(readPngSize((folder.path() / "none.png").string()), std::nullopt);
}

class AssetsTest : public ::testing::Test {
 protected:
  // The order of these members matters: the two roots are built from the folder's path, and assets
  // takes the roots and the log.
  ScratchFolder folder;
  RecordingLog log;
  std::string first = (folder.path() / "first").string();
  std::string second = (folder.path() / "second").string();
  Assets assets{{first, second}, log};
};

TEST_F(AssetsTest, SearchesRootsInOrder) {
  const auto inFirst = folder.write("first/menu/bg.png", pngHead(10, 10));
  // The same name with another size, so the size read below tells which root was used.
  folder.write("second/menu/bg.png", pngHead(20, 20));
  const auto onlyInSecond = folder.write("second/menu/b_play1.png", pngHead(4, 4));

  EXPECT_EQ(assets.fullPath("menu/bg.png"), inFirst);
  EXPECT_EQ(assets.fullPath("menu/b_play1.png"), onlyInSecond);
  EXPECT_EQ(assets.fullPath("menu/none.png"), "");
  EXPECT_EQ(assets.fullPath("menu"), "") << "a folder is not an asset";
  EXPECT_EQ(assets.picture("menu/bg.png").size, (Size{10, 10}));
}

TEST_F(AssetsTest, RejectsNamesLeavingTheRoot) {
  folder.write("secret.txt", "outside the roots");
  folder.write("first/menu/x.png", pngHead(1, 1));
  const auto dotted = folder.write("first/menu/dots..png", pngHead(1, 1));

  // A name is refused for its form, not for where it leads: "menu/../menu/x.png" and the full path
  // of x.png both point at a file that exists inside the first root. An empty name is refused too.
  for (const auto& name :
       std::vector<std::string>{"../secret.txt", "menu/../../secret.txt", "menu/../menu/x.png",
                                "..", "", (folder.path() / "secret.txt").string(),
                                (folder.path() / "first/menu/x.png").string()}) {
    EXPECT_EQ(assets.fullPath(name), "") << name;
    EXPECT_FALSE(assets.readText(name)) << name;
  }
  EXPECT_EQ(assets.fullPath("menu/dots..png"), dotted) << "two dots inside a name are fine";
  // Refused names leave no log line, neither from fullPath nor from readText.
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(AssetsTest, MissingPictureIsEmptyAndLoggedOnce) {
  const auto& missing = assets.picture("menu/x.png");
  EXPECT_FALSE(missing.valid());
  EXPECT_EQ(missing.name, "menu/x.png");
  EXPECT_EQ(missing.path, "");
  EXPECT_EQ(missing.size, (Size{0, 0}));
  assets.picture("menu/x.png");
  assets.picture("menu/x.png");
  // The whole log is compared, so three requests for one name must leave exactly one line.
  EXPECT_EQ(log.lines, std::vector<std::string>{"missing picture: menu/x.png"});
}

TEST_F(AssetsTest, UnreadablePictureKeepsItsPathAndIsLoggedOnce) {
  const auto path = folder.write("first/win/star.png", "not a png");
  const auto& picture = assets.picture("win/star.png");
  EXPECT_FALSE(picture.valid());
  // The file was found and just its header failed, so the path stays, unlike for a missing
  // picture.
  EXPECT_EQ(picture.path, path);
  EXPECT_EQ(picture.size, (Size{0, 0}));
  assets.picture("win/star.png");
  EXPECT_EQ(log.lines, std::vector<std::string>{"unreadable picture: win/star.png"});
}

TEST_F(AssetsTest, PicturesOver4096OnASideHaveNoSizeAndAreLoggedOnce) {
  const struct {
    std::uint32_t width, height;
    const char* line;  // nullptr: taken as it is
  } cases[] = {
      {4096, 4096, nullptr},
      {4097, 16, "picture too large: big.png (4097x16, at most 4096 on a side)"},
      {16, 4097, "picture too large: big.png (16x4097, at most 4096 on a side)"},
      {100000, 100000, "picture too large: big.png (100000x100000, at most 4096 on a side)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    RecordingLog caseLog;
    // Each case needs its own tree and log: the name stays big.png while its bytes change, and a
    // tree remembers the names it has already reported.
    Assets fresh{{first}, caseLog};
    folder.write("first/big.png", pngHead(c.width, c.height));
    // This reference is read after the second request below, so a repeated request must not
    // invalidate it.
    const auto& picture = fresh.picture("big.png");
    fresh.picture("big.png");
    // The limit is inclusive and holds for each side alone: 4096x4096 passes, while 4097x16 and
    // 16x4097 do not.
    EXPECT_EQ(picture.valid(), c.line == nullptr);
    if (c.line) {
      EXPECT_EQ(picture.size, (Size{0, 0}));
      EXPECT_EQ(caseLog.lines, std::vector<std::string>{c.line});
    } else {
      EXPECT_EQ(picture.size, (Size{4096, 4096}));
      EXPECT_TRUE(caseLog.lines.empty());
    }
  }
}

TEST_F(AssetsTest, TextThatIsNotAnOrdinaryFileOfBoundedSizeIsAFailureWithItsReason) {
  const auto huge = folder.write("first/credits.plist", "");
  // One byte over the limit. Growing the file this way sets its length without writing 64 MB of
  // data.
  std::filesystem::resize_file(huge, kMaxInputFileSize + 1);
  const auto text = assets.readText("credits.plist");
  ASSERT_FALSE(text);
  EXPECT_EQ(text.reason(), huge + " is larger than 64 MB");
  const auto tree = assets.readPlist("credits.plist");
  ASSERT_FALSE(tree);
  // The same failure is worded for another reader: readText gives the full path, readPlist the
  // asset name and a colon.
  EXPECT_EQ(tree.reason(), "credits.plist: is larger than 64 MB");
  // The caller says it: the asset tree writes nothing of its own.
  EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
}

TEST_F(AssetsTest, PictureHasPathAndSize) {
  const auto path = folder.write("second/stage/bg.png", pngHead(1280, 768));
  const auto& picture = assets.picture("stage/bg.png");
  EXPECT_TRUE(picture.valid());
  EXPECT_EQ(picture.path, path);
  EXPECT_EQ(picture.size, (Size{1280, 768}));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(AssetsTest, ReadsTextWhole) {
  // The s suffix keeps the text beyond its zero byte; a plain literal would be cut there and the
  // test would prove less. The last character takes two bytes in UTF-8.
  const auto text = "line one\nwith a \0 byte\n\u0628"s;
  folder.write("first/fonts/credits.txt", text);
  EXPECT_EQ(assets.readText("fonts/credits.txt").value(), text);
  const auto missing = assets.readText("fonts/none.txt");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.reason(), "fonts/none.txt: missing");
}

TEST_F(AssetsTest, ReadsPlistAndNamesTheAssetOnError) {
  folder.write("second/data.plist", "<plist><array><string>\u0628</string></array></plist>");
  folder.write("first/broken.plist", "<plist>\n<array>\n</plist>");
  EXPECT_EQ(assets.readPlist("data.plist").value(), Value(ValueVector{"\u0628"}));

  // The reason names the asset, and the line where the list breaks.
  const struct {
    const char* name;
    // The pattern asks for some line number but not for a certain one, while a missing file must
    // have none.
    const char* reason;
  } broken[] = {{"broken.plist", "^broken\\.plist:[0-9]+: "},
                {"none.plist", "^none\\.plist: missing$"}};
  for (const auto& c : broken) {
    const auto tree = assets.readPlist(c.name);
    ASSERT_FALSE(tree) << c.name << " accepted";
    EXPECT_TRUE(std::regex_search(tree.reason(), std::regex(c.reason))) << tree.reason();
  }
  EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
}

}  // namespace
}  // namespace engine
