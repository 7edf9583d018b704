// The built asset tree against every name the screens can ask for: the fixed names, the
// families built from numbers, and the names built from the catalogue's strings. Each name
// must be there and readable as what it is: a PNG whose header gives a size, an MP3 that starts
// with a frame, a font file, the splash timeline, the catalogue. A failure names every bad file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "engine/timeline.h"
#include "learning/catalogue.h"
#include "play/game_registry.h"

namespace {

namespace fs = std::filesystem;

// The checks read the built tree under this folder, while the names they look for come from this
// file, the game registry and the catalogue in the source folder below. A damaged `data.plist` in
// the built tree therefore cannot shorten the list of names that are looked for.
const std::string kAssetDir = HIJAIYAH_ASSET_DIR;
const std::string kSourceCatalogue = std::string(HIJAIYAH_SOURCE_DIR) + "/assets/data.plist";

// Names the screens quote as they are.
const char* const kFixedNames[] = {
    // main menu
    "menu/bg.png", "menu/judul.png", "menu/b_study1.png", "menu/b_play1.png", "menu/b_kostum.png",
    "menu/b_setting1.png", "menu/b_exit.png", "menu/box-exit.png", "menu/text-exit.png",
    "menu/b_nanti.png", "menu/b_review.png", "menu/character/badanCowok.png",
    "menu/character/badanCewek.png", "menu/kostum/panelKostum1.png", "menu/kostum/judul.png",
    "menu/kostum/kostumBoy.png", "menu/kostum/kostumGirl.png", "ads/moregames_box.png",
    "ads/com_warnelo_zabolu.png", "menu/header_moregames.png", "menu/t_moregames.png",
    "popup/b_replay.png",
    // costume room
    "menu/kostum/panelKostum2.png", "menu/kostum/panelPilihan.png", "menu/kostum/centang.png",
    // parent gate, settings, credits, report
    "menu/verifikasi/khusus-ortu.png", "menu/verifikasi/text.png", "menu/setting/b_music-on.png",
    "menu/setting/b_music-off.png", "menu/setting/b_rate.png", "menu/setting/b_rate2.png",
    "menu/setting/b_add.png", "menu/setting/b_add2.png", "menu/setting/b_mail.png",
    "menu/setting/b_mail2.png", "menu/setting/b_fb.png", "menu/setting/b_fb2.png",
    "menu/setting/b_credit.png", "menu/setting/b_laporan.png", "menu/setting/b_laporan2.png",
    "menu/setting/credits.png", "menu/setting/white.png", "menu/setting/kotak.png",
    "menu/setting/kotak2.png", "menu/setting/box-title.png", "menu/setting/b_huruf.png",
    "menu/setting/b_huruf2.png", "menu/setting/b_angka.png", "menu/setting/b_angka2.png",
    "menu/setting/b_hapus.png", "menu/setting/b_hapus2.png", "menu/setting/b_ya.png",
    "menu/setting/b_ya2.png", "menu/setting/b_batal.png", "menu/setting/b_batal2.png",
    "menu/setting/huruf.png", "menu/setting/white-huruf.png", "menu/setting/konfirmasi.png",
    "menu/setting/b_pintar-on.png", "menu/setting/b_pintar-off.png", "menu/setting/b_anak.png",
    "menu/setting/b_anak2.png",
    // the children's screens
    "menu/anak/judul-pilih.png", "menu/anak/judul-kelola.png", "menu/anak/b_ganti.png",
    "menu/anak/b_ganti2.png", "menu/anak/b_penuh.png", "menu/anak/panel.png", "menu/anak/baris.png",
    "menu/anak/papan.png", "menu/anak/kolom.png", "menu/anak/kartu1.png", "menu/anak/kartu2.png",
    "menu/anak/b_karakter1.png", "menu/anak/b_karakter2.png", "menu/anak/b_tambah.png",
    "menu/anak/b_tambah2.png", "menu/anak/b_ubah.png", "menu/anak/b_ubah2.png",
    "menu/anak/b_hapus.png", "menu/anak/b_hapus2.png", "menu/anak/b_simpan.png",
    "menu/anak/b_simpan2.png",
    // selection screens
    "stage/white.png", "stage/t_belajar.png", "stage/t_bermain.png", "stage/b_back.png",
    "stage/b_back2.png", "stage/box-bermain.png",
    // lesson
    "belajar/box-sub.png", "belajar/panelAtas.png", "belajar/panelSub.png",
    "belajar/box-huruf1.png", "belajar/b_left.png", "belajar/b_right.png", "belajar/btnPrev.png",
    "belajar/btnNext.png", "belajar/b_otomatis1.png", "belajar/b_otomatis2.png",
    "belajar/panel-bawah.png",
    // games and their end
    "bermain/box_top.png", "bermain/t_time.png", "bermain/j_true.png", "bermain/j_false.png",
    "bermain/b_sound.png", "bermain/b_menu.png", "bermain/b_replay.png", "bermain/panelJawaban.png",
    "bermain/balon.png", "bermain/gelembung-bacaan.png", "bermain/pecah-gelembung.png",
    "bermain/salah.png", "bermain/sinar_kotak.png", "bermain/sinar_bulat.png",
    "bermain/sinar_lebar.png", "win/box.png", "win/title.png", "win/star1.png", "win/star2.png",
    // splash
    "warnelo.png", "sarvik.csb", "sound/warnelo.mp3", "sound/tovi.mp3",
    // voices, music and effects
    "sound/judul.mp3", "sound/subjudul.mp3", "sound/subjudul2.mp3", "sound/subjudul3.mp3",
    "sound/judul_pilih_belajar.mp3", "sound/judul_pilih_bermain.mp3",
    "sound/judul_bermain_tebak_bacaan.mp3", "sound/judul_bermain_balon_udara.mp3",
    "sound/judul_bermain_gelembung_bacaan.mp3", "sound/bermain_pecah_gelembung_bacaan.mp3",
    "sound/suara_yang_manakah_bacaan.mp3", "sound/question_pecahkan_gelembung.mp3",
    "sound/salah.mp3", "sound/theme.mp3", "sound/gameplay.mp3", "sound/sfx-click.mp3",
    "sound/touch.mp3", "sound/star.mp3", "sound/balon_pecah.mp3", "sound/gelembung_pecah.mp3",
    // fonts, the catalogue and the credits' names
    "fonts/tradbdo.ttf", "fonts/PoetsenOne-Regular.otf", "fonts/Doctor Soos Bold 2.1.ttf",
    "fonts/po.ttf", "data.plist", "credits.plist"};

// Both ends are included and the numbers carry no leading zeros: prefix "menu/verifikasi/n" with 3
// to 5 gives n3.png, n4.png and n5.png. A `first` above `last` gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int first, int last,
                                  const std::string& suffix) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) names.push_back(prefix + std::to_string(n) + suffix);
  return names;
}

// `more` must be another vector than `to`, since inserting a vector's own range into itself is
// undefined.
void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Families built from numbers: feedback pictures and voices, item-button styles, volume
// pictures and each game's box picture, the gate's numbers, both characters' six costumes and the
// costume tabs.
std::vector<std::string> numberedNames() {
  std::vector<std::string> names;
  append(names, numbered("bermain/benar", 1, 4, ".png"));
  append(names, numbered("sound/benar", 1, 4, ".mp3"));
  append(names, numbered("belajar/subImage", 1, 2, ".png"));
  append(names, numbered("stage/belajar", 1, 7, ".png"));
  // Starts at 2 because the first picture of this family has no number: it is
  // "belajar/panelAtas.png" among the fixed names.
  append(names, numbered("belajar/panelAtas", 2, 7, ".png"));
  // Taken from the registry's rows, so a game added there has its box picture checked without a
  // change here.
  for (const GameRow& game : games()) names.push_back(game.box.picture);
  append(names, numbered("menu/verifikasi/", 1, 3, ".png"));
  append(names, numbered("menu/verifikasi/angka", 1, 3, ".png"));
  append(names, numbered("menu/verifikasi/n", 3, 5, ".png"));
  // Two folders, four pieces and six numbers make 48 names, from "menu/character/peci1-1.png" to
  // "menu/kostum/baju2-6.png".
  for (const char* folder : {"menu/character/", "menu/kostum/"})
    for (const char* piece : {"peci1-", "baju1-", "jilbab2-", "baju2-"})
      append(names, numbered(std::string(folder) + piece, 1, 6, ".png"));
  // Here the option's digit stands before the dash and the counted one after it, as in
  // "menu/kostum/b_baju2-1.png"; the loops make eight names.
  for (const char* option : {"1", "2"})
    for (const char* tab : {"b_baju", "b_peci"})
      append(names, numbered(std::string("menu/kostum/") + tab + option + "-", 1, 2, ".png"));
  return names;
}

// Names built from the catalogue: each volume's greeting, every page picture of every
// variant, every voice part the lesson and the games can play.
std::vector<std::string> catalogueNames(const engine::Value& root) {
  // A set, because items and pages can share a voice or a picture: each file is then checked and
  // reported once, in alphabetical order.
  std::set<std::string> names;
  const auto& volumes = root.asArray();
  for (std::size_t v = 0; v < volumes.size(); ++v) {
    // Volumes are counted from 0 in the array and from 1 in the file names, here and in the call
    // of `voiceFile` below.
    names.insert("sound/iqrojuz" + std::to_string(v + 1) + ".mp3");
    for (const auto& page : catalogue::volumePages(root, v))
      for (const auto& variant : catalogue::pageVariants(page)) {
        names.insert(catalogue::pagePictureFile(variant["image_sub"].asString()));
        for (const auto& item : catalogue::variantItems(variant)) {
          const auto parts = catalogue::voiceParts(item["sound"].asString());
          // Parts after the fourth are left out, and an item with fewer gives just those it has.
          // The type is spelled out for `std::min` because the literal 4 is an int and would not
          // match the size's type.
          for (std::size_t p = 0; p < std::min<std::size_t>(parts.size(), 4); ++p)
            names.insert(catalogue::voiceFile(parts[p], static_cast<int>(v + 1)));
        }
      }
  }
  return {names.begin(), names.end()};
}

// The result keeps its dot and starts at the last one in the name, so "fonts/Doctor Soos Bold
// 2.1.ttf" gives ".ttf".
std::string extensionOf(const std::string& name) {
  return fs::path(name).extension().string();
}

// The result can be shorter than `count`: a short file gives the bytes it has, and one that cannot
// be opened gives an empty string. Callers need no check of their own, as neither matches a known
// file start unless enough bytes are there.
std::string firstBytes(const std::string& path, std::size_t count) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes(count, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(count));
  // `read` counts a short file as a failure but still keeps what it got; `gcount` tells how much,
  // and the zero filling after it is cut off here.
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

bool startsLikeMp3(const std::string& head) {
  // With a tag in front, the tag alone is accepted; the frames behind it are not looked at.
  if (head.rfind("ID3", 0) == 0) return true;
  // A frame opens with eleven set bits: a whole 0xFF and the top three bits of the next byte. FF
  // FB passes, since FB & E0 is E0; FF 1B does not. The casts matter where char is signed, because
  // there 0xFF would read as -1 and never match.
  return head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
         (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0;
}

bool startsLikeFont(const std::string& head) {
  // The length 4 has to be given, since the literal starts with a zero byte and would otherwise
  // make an empty string. The comparisons are of whole strings, so `head` must hold exactly four
  // bytes.
  return head == std::string("\x00\x01\x00\x00", 4) || head == "OTTO" || head == "true" ||
         head == "ttcf";
}

// What is wrong with the asset `name` in the tree, or nothing.
std::string problemWith(const std::string& name) {
  const std::string path = kAssetDir + "/" + name;
  // The order matters: `file_size` throws for a file that is not there, so this test comes before
  // it.
  if (!fs::is_regular_file(path)) return "missing";
  if (fs::file_size(path) == 0) return "empty";
  const std::string extension = extensionOf(name);
  if (extension == ".png" && !engine::readPngSize(path)) return "not a readable PNG";
  if (extension == ".mp3" && !startsLikeMp3(firstBytes(path, 3))) return "not an MP3";
  if ((extension == ".ttf" || extension == ".otf") && !startsLikeFont(firstBytes(path, 4)))
    return "not a font";
  // Names with other extensions, such as .plist and .csb, are only checked here for being there
  // and not empty; the tests further down read their contents.
  return "";
}

// Goes through all names instead of stopping at the first bad one. Each entry starts with its own
// line break, so the report can follow directly after a message, and an empty result means that
// nothing is wrong.
std::string problemsIn(const std::vector<std::string>& names) {
  std::ostringstream report;
  for (const auto& name : names)
    if (const auto problem = problemWith(name); !problem.empty())
      report << "\n  " << name << ": " << problem;
  return report.str();
}

struct Family {
  const char* label;
  // A function instead of a finished list, so that the catalogue is read while the test runs and
  // not while the suite is being registered.
  std::vector<std::string> (*names)();
};

// GoogleTest finds this overload through the type's namespace and shows the label in its output in
// place of the struct's raw bytes.
void PrintTo(const Family& family, std::ostream* out) {
  *out << family.label;
}

std::vector<std::string> fixedNames() {
  return {std::begin(kFixedNames), std::end(kFixedNames)};
}

std::vector<std::string> namesFromTheCatalogue() {
  return catalogueNames(engine::readPlistFile(kSourceCatalogue));
}

class AssetFamilyTest : public ::testing::TestWithParam<Family> {};

TEST_P(AssetFamilyTest, EveryNameIsInTheTreeAndReadable) {
  // Stops here when the tree was never built; otherwise every single name would be reported as
  // missing.
  ASSERT_TRUE(fs::is_directory(kAssetDir))
      << "no asset tree at " << kAssetDir << ": the build makes it (target `assets`)";
  const auto names = GetParam().names();
  // An empty list would pass the check below without a single file having been looked at.
  ASSERT_FALSE(names.empty());
  const auto problems = problemsIn(names);
  EXPECT_TRUE(problems.empty()) << "missing or unreadable in " << kAssetDir << ":" << problems;
}

// The label becomes the end of the test's name, as in
// Tree/AssetFamilyTest.EveryNameIsInTheTreeAndReadable/fixed, so it may hold only letters, digits
// and underscores and must differ from the other labels.
INSTANTIATE_TEST_SUITE_P(Tree, AssetFamilyTest,
                         ::testing::Values(Family{"fixed", fixedNames},
                                           Family{"numbered", numberedNames},
                                           Family{"catalogue", namesFromTheCatalogue}),
                         [](const auto& info) { return std::string(info.param.label); });

// Guards the name builder itself: if its walk through pages, variants and items came out short,
// the family test would pass with too few names.
TEST(AssetCatalogueTest, NamesBuiltFromTheCatalogueCoverItsPagesAndVoices) {
  const auto names = namesFromTheCatalogue();
  const auto count = [&](const std::string& folder) {
    return std::count_if(names.begin(), names.end(),
                         [&](const std::string& n) { return n.rfind(folder, 0) == 0; });
  };
  EXPECT_GE(count("belajar/"), 4) << "every volume has at least four pages";
  // The slash at the end keeps the count to the first volume's folder, and the greeting
  // "sound/iqrojuz1.mp3" does not start with this prefix either.
  EXPECT_GT(count("sound/juz1/"), count("belajar/"));
}

TEST(AssetCatalogueTest, TheTreeCarriesTheHandWrittenListsAsWritten) {
  for (const char* name : {"data.plist", "credits.plist"}) {
    const auto written =
        engine::readPlistFile(std::string(HIJAIYAH_SOURCE_DIR) + "/assets/" + name);
    // Compares the values read from the two files, not their bytes.
    EXPECT_EQ(engine::readPlistFile(kAssetDir + "/" + name), written) << name;
  }
}

// --- pictures whose size the layouts rely on ---------------------------------------------

struct SizeRule {
  const char* name;
  // Both limits are included. An equal pair asks for an exact size, 1e9 stands for no upper limit,
  // and 1 to 1e9 leaves that side free.
  float minWidth, maxWidth, minHeight, maxHeight;
  const char* why;
};

// An exact width is one that positions inside the picture were worked out from. In the 396 wide
// panel the middle is 198, with 312 and 84 each 114 away from it; in the 672 wide box 143 and 529
// add up to the width. A picture redrawn at another size needs those positions changed along with
// its row here.
const SizeRule kSizeRules[] = {
    {"menu/bg.png", 1366, 1e9, 1024, 1e9, "fills 16:9 and 4:3 screens"},
    {"belajar/panel-bawah.png", 1366, 1e9, 1, 1e9, "cut to the visible width"},
    {"belajar/box-huruf1.png", 678, 678, 1, 1e9, "labels at 519 and 159 symmetric"},
    {"bermain/panelJawaban.png", 396, 396, 1, 1e9, "pieces at 312, 198, 84"},
    {"bermain/balon.png", 356, 356, 1, 1e9, "pieces at 265, 178, 91"},
    {"bermain/gelembung-bacaan.png", 274, 274, 1, 1e9, "pieces at 220, 137, 54"},
    {"bermain/pecah-gelembung.png", 400, 400, 1, 124, "pieces at 310, 210, 110; 410 x 124 apart"},
    {"win/box.png", 672, 672, 1, 1e9, "stars at 143, centre, 529"},
    {"stage/white.png", 1078, 1078, 508, 508, "boxes at 332 and 746, 129 and 379 down"},
    {"menu/kostum/panelKostum2.png", 395, 395, 1, 1e9, "items at 120 and 275"},
};

TEST(AssetSizeTest, PicturesFitThePositionsTheScreensUseInThem) {
  for (const auto& rule : kSizeRules) {
    const auto size = engine::readPngSize(kAssetDir + "/" + rule.name);
    // Must stop the test, because the next lines read through `size`.
    ASSERT_TRUE(size) << rule.name;
    EXPECT_TRUE(size->width >= rule.minWidth && size->width <= rule.maxWidth &&
                size->height >= rule.minHeight && size->height <= rule.maxHeight)
        << rule.name << " is " << size->width << " x " << size->height << ": " << rule.why;
  }
}

// An unreadable picture gives a default `Size` and no failure, so callers have to check for a real
// size themselves.
engine::Size pictureSize(const std::string& name) {
  return engine::readPngSize(kAssetDir + "/" + name).value_or(engine::Size{});
}

// Every headwear and every clothes piece of a character has the size of piece 2, so that each
// fits the body in any combination; only the girl's clothes 1 are longer, by the 10 units that
// the screens lower them (y 153 instead of 158, centred).
TEST(AssetSizeTest, CostumePiecesOfAKindShareOneSize) {
  for (const char* piece : {"peci1-", "baju1-", "jilbab2-", "baju2-"}) {
    const auto reference = pictureSize(std::string("menu/character/") + piece + "2.png");
    // If a whole kind were unreadable, its pieces would all get the same default size and compare
    // as equal; this stops that first.
    ASSERT_GT(reference.width, 0) << piece;
    for (int n = 1; n <= 6; ++n) {
      const auto size =
          pictureSize(std::string("menu/character/") + piece + std::to_string(n) + ".png");
      // Being 10 longer and centred 5 lower leaves the upper edge where it was: 153 + (h + 10) / 2
      // is 158 + h / 2. The extra length all shows at the lower edge.
      const bool longDress = std::string(piece) == "baju2-" && n == 1;
      EXPECT_EQ(size.width, reference.width) << piece << n;
      EXPECT_EQ(size.height, reference.height + (longDress ? 10 : 0)) << piece << n;
    }
  }
}

// --- the splash animation ----------------------------------------------------------------

struct RecordingLog : engine::Log {
  std::vector<std::string> lines;
  void write(const std::string& line) override { lines.push_back(line); }
};

struct Box {
  // Starts inside out, so that the first picture sets all four edges. If none is ever visible it
  // stays so and passes the four frame checks, but its width is then far below zero and the last
  // check of the splash test fails.
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

// The design-frame rectangle covered by the visible pictures under `node`, whose children
// are placed from `origin` at `scale`.
void coverage(const engine::Node& node, engine::Vec2 origin, float scale, Box& box) {
  for (const auto& child : node.children()) {
    const float s = scale * child->scale();
    // A child's position is scaled by its parent's scale, its size by its own as well. From (720,
    // 300) at 1.3, a child at (100, 50) lands at (850, 365); if it is 200 wide with scale 1 and
    // anchor 0.5, it covers 260 and starts at x 720.
    const engine::Vec2 at{origin.x + scale * child->position().x,
                          origin.y + scale * child->position().y};
    const engine::Size size{child->contentSize().width * s, child->contentSize().height * s};
    const engine::Vec2 lowerLeft{at.x - child->anchorPoint().x * size.width,
                                 at.y - child->anchorPoint().y * size.height};
    // Leaves only this picture out of the box; its children are still visited below and judged by
    // their own opacity.
    if (child->opacity() > 0 && size.width > 0) {
      box.left = std::min(box.left, lowerLeft.x);
      box.bottom = std::min(box.bottom, lowerLeft.y);
      box.right = std::max(box.right, lowerLeft.x + size.width);
      box.top = std::max(box.top, lowerLeft.y + size.height);
    }
    // Children are placed from their parent's lower left corner, not from its anchor point, hence
    // `lowerLeft` and not `at`.
    coverage(*child, lowerLeft, s, box);
  }
}

TEST(AssetSplashTest, TheTitleAnimationLoadsWithAllItsPicturesAndStaysOnScreen) {
  RecordingLog log;
  engine::Assets assets({kAssetDir}, log);
  const auto xml = assets.readText("sarvik.csb");
  ASSERT_TRUE(xml) << xml.reason();
  auto timeline = engine::TimelineNode::parse(assets, xml.value(), "sarvik.csb");
  // Anything logged while the timeline is read and parsed fails the test, and the lines themselves
  // are shown.
  EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
  // The splash shows it for 4 s, placed at (720, 300) at scale 1.3 in the 1280 x 768 frame.
  EXPECT_GE(timeline->duration(), 3.0);
  // A longer animation would be cut off when the splash ends.
  EXPECT_LE(timeline->duration(), 4.0);
  Box box;
  // The box is kept across all the samples, about 80 for 4 s, so it ends as the area covered over
  // the whole animation. One picture outside the frame at a single sampled moment is enough to
  // fail.
  for (double t = 0; t <= timeline->duration(); t += 0.05) {
    // Has to come before `coverage`, which reads the positions, scales and opacities that the
    // nodes hold at that moment.
    timeline->applyTime(t);
    coverage(*timeline, {720, 300}, 1.3f, box);
  }
  EXPECT_GE(box.left, 0) << "the title leaves the frame on the left";
  EXPECT_GE(box.bottom, 0) << "the title leaves the frame at the bottom";
  EXPECT_LE(box.right, 1280) << "the title leaves the frame on the right";
  EXPECT_LE(box.top, 768) << "the title leaves the frame at the top";
  EXPECT_GT(box.right - box.left, 640) << "the title should fill the screen's middle";
}

}  // namespace
