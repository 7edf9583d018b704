// Screenshots: the current frame as a PNG of the frame's size, drawn without any display.
#include "engine/sdl/shot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/sdl/render_fixture.h"
#include "tests/support/full_disk.h"

namespace {

using sdl_testing::near;
using sdl_testing::RenderFixture;

// The frame is 640 pixels wide for a design of 1280 units, so each unit is half a pixel and the
// visible design is 1280 x 800. The 640 x 800 layer therefore covers pixels x 0..320 over the full
// height: x = 100 falls inside it and x = 540 on the bare black frame.
TEST(Shot, WritesTheFrameAsAPngOfTheFrameSize) {
  RenderFixture f({640, 400});
  auto scene = f.runScene();
  auto left = engine::LayerColor::create(sdl_testing::kRed, {640, 800});
  scene->addChild(left);
  const std::string path = f.path("shot.png");
  ASSERT_TRUE(engine::sdl::writeShot(f.director(), f.assets(), path, f.harness.runner.events()));
  // The picture is read back from disk, so size and colours are checked on what was saved, not on
  // a surface still in memory.
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 640);
  EXPECT_EQ(png->h, 400);
  // The design is 1280 wide: the red half is the frame's left half.
  EXPECT_TRUE(near(sdl_testing::pixelAt(png, 100, 200), sdl_testing::kRed));
  EXPECT_TRUE(near(sdl_testing::pixelAt(png, 540, 200), sdl_testing::kBlack));
  SDL_FreeSurface(png);
}

// The two paths fail for different reasons, so the log is matched only up to the path and the
// bracketed reason is left open.
TEST(Shot, AFileThatCannotBeWrittenIsLoggedAndReported) {
  RenderFixture f({64, 64});
  f.runScene();
  // No folder to open the file in; a device that takes no byte (a full disk).
  for (const std::string& path : {f.path("no/such/dir/shot.png"), std::string("/dev/full")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(engine::sdl::writeShot(f.director(), f.assets(), path, f.harness.runner.events()));
    // Both rounds share one fixture and its log, so the newest line is the one to look at. The
    // path in the match keeps the first round's line from passing for the second's.
    const auto logs = f.harness.lines("log");
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("shot: could not write " + path), std::string::npos);
  }
}

namespace fs = std::filesystem;

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, which never equals kOldShot, so a vanished old shot fails the comparison too.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every name in `folder`, to see that a shot leaves nothing half-written behind.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory iterator promises no order; without sorting, two equal listings could compare as
  // different.
  std::sort(names.begin(), names.end());
  return names;
}

// What stands where a shot is to go: `arrange` puts it in `folder` and gives the path to
// write to.
struct Target {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores, and must
  // be unique in the table.
  const char* label;
  // A plain function pointer, so the lambdas in the table can capture nothing and get the folder
  // as their argument.
  std::string (*arrange)(const fs::path& folder);
  // The whole reason: it must equal the result's reason() and stand in brackets after the path in
  // the log.
  const char* said;  // in the log line
};

// Deliberately not a PNG, so any picture written over it shows as changed contents.
const std::string kOldShot = "the shot taken before";

// The temporary stream is closed at the end of its statement, so the text is in the file before
// the path is returned.
std::string oldShot(const fs::path& folder) {
  std::ofstream(folder / "old.png") << kOldShot;
  return (folder / "old.png").string();
}

const Target kRefused[] = {
    {"link",
     [](const fs::path& folder) {
       // As root a shot onto a link once overwrote whatever the link points to.
       fs::create_symlink(oldShot(folder), folder / "link.png");
       // The link is the target and old.png lies behind it, so the test can tell a write through
       // the link (old.png changes) from a replaced link (its type changes).
       return (folder / "link.png").string();
     },
     "is a link, not an ordinary file"},
    {"fifo",
     [](const fs::path& folder) {
       // Nobody reads it: writing into it would wait forever.
       mkfifo((folder / "pipe.png").c_str(), 0600);
       return (folder / "pipe.png").string();
     },
     "is a pipe, not an ordinary file"},
    {"device", [](const fs::path&) { return std::string("/dev/null"); },
     "is a device, not an ordinary file"},
    {"folder",
     [](const fs::path& folder) {
       // The file inside keeps the folder from being empty, so a plain remove could not clear it
       // out of the way.
       fs::create_directory(folder / "shot.png");
       std::ofstream(folder / "shot.png" / "inside") << "kept";
       return (folder / "shot.png").string();
     },
     "is a folder, not an ordinary file"},
    {"missing_folder",
     [](const fs::path& folder) { return (folder / "no" / "such" / "shot.png").string(); },
     "No such file or directory"},
};

class ShotTarget : public ::testing::TestWithParam<Target> {};

// Type and names are recorded after `arrange` and before the shot, then compared afterwards. For
// the missing folder the type is "not found" both times and the listing stays empty, so creating
// the parent folders would fail the test as well.
TEST_P(ShotTarget, IsRefusedAndLeftAsItWas) {
  RenderFixture f({64, 64});
  f.runScene();
  // A folder of its own keeps the fixture's fonts out of the listings.
  const fs::path folder = f.path("shots");
  fs::create_directories(folder);
  const std::string path = GetParam().arrange(folder);
  std::error_code error;
  // symlink_status looks at the link itself; status would follow it and report old.png's type. The
  // error code keeps a failed lookup from throwing.
  const auto kind = fs::symlink_status(path, error).type();
  const auto before = namesIn(folder);

  const auto written =
      engine::sdl::writeShot(f.director(), f.assets(), path, f.harness.runner.events());
  ASSERT_FALSE(written);
  EXPECT_EQ(written.reason(), GetParam().said);
  const auto logs = f.harness.lines("log");
  // Exactly one line: a refusal is logged once, and neither starting the scene nor drawing it adds
  // another.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("shot: could not write " + path + " (" + GetParam().said + ")"),
            std::string::npos)
      << logs[0];
  EXPECT_EQ(fs::symlink_status(path, error).type(), kind);
  EXPECT_EQ(namesIn(folder), before);
  // Only the link case makes old.png; the others have nothing to compare here.
  if (fs::exists(folder / "old.png")) {
    EXPECT_EQ(contents(folder / "old.png"), kOldShot);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, ShotTarget, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Shot, ReplacesAnOrdinaryFileWholeAndLeavesNothingElse) {
  RenderFixture f({64, 64});
  f.runScene();
  const fs::path folder = f.path("shots");
  fs::create_directories(folder);
  const std::string path = oldShot(folder);
  ASSERT_TRUE(engine::sdl::writeShot(f.director(), f.assets(), path, f.harness.runner.events()));
  // The listing equals the single old name, so a temporary file left beside the picture would fail
  // here.
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"old.png"});
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 64);
  SDL_FreeSurface(png);
  // The word `struct` is needed because a function is also called stat.
  struct stat found {};
  ASSERT_EQ(stat(path.c_str(), &found), 0);
  // The mask drops the file type bits and leaves the permissions: the owner may write, everyone
  // may read. A picture left with a private temporary file's 0600 would fail.
  EXPECT_EQ(found.st_mode & 0777, 0644u);
}

// The old shot has to be written before the disk is filled, and the names are listed after
// filling, so whatever the filling leaves there counts as already present.
TEST(Shot, OnAFullDiskFailsAndLeavesTheOldShotWhole) {
  testing_support::FullDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  RenderFixture f({640, 400});
  f.runScene();
  const std::string path = oldShot(disk.path());
  disk.fill();
  const auto before = namesIn(disk.path());
  const auto written =
      engine::sdl::writeShot(f.director(), f.assets(), path, f.harness.runner.events());
  ASSERT_FALSE(written);
  EXPECT_EQ(written.reason(), "No space left on device");
  EXPECT_EQ(contents(path), kOldShot);
  EXPECT_EQ(namesIn(disk.path()), before) << "the half-written picture is gone";
}

}  // namespace
