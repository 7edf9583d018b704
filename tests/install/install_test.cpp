// The program installed into a fresh prefix, as a user's `cmake --install` or the Debian
// package lays it out: the files a desktop expects, the program finding its assets from its
// own place, and the desktop entry and AppStream metadata passing their validators.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;

const std::string kAppId = "id.hijaiyah.hijaiyah";

using Outcome = testing_support::ShellOutcome;
using testing_support::shellQuoted;

Outcome shell(const std::string& command) {
  return testing_support::runShell(command);
}

struct Installed : ::testing::Test {
  Installed() {
    char pattern[] = "/tmp/hijaiyah-install-XXXXXX";
    prefix = mkdtemp(pattern);
    installed = shell(std::string("'") + HIJAIYAH_CMAKE + "' --install '" + HIJAIYAH_BUILD_DIR +
                      "' --prefix " + shellQuoted(prefix));
  }
  ~Installed() override { fs::remove_all(prefix); }

  // The installed program run headless from the prefix's parent, on the script `text`.
  Outcome runHeadless(const std::string& text) {
    std::ofstream(prefix / "run.script") << text;
    return shell("cd /tmp && " + shellQuoted(prefix / "bin" / "hijaiyah") +
                 " --headless --script " + shellQuoted(prefix / "run.script") + " --store " +
                 shellQuoted(prefix / "store.sqlite"));
  }

  fs::path prefix;
  Outcome installed;
};

TEST_F(Installed, LaysOutTheProgramItsAssetsAndItsDesktopFiles) {
  ASSERT_EQ(installed.status, 0) << installed.output;
  const fs::path share = prefix / "share";
  const fs::path expected[] = {
      prefix / "bin" / "hijaiyah",
      share / "hijaiyah" / "data.plist",
      share / "hijaiyah" / "menu" / "bg.png",
      share / "hijaiyah" / "sound" / "theme.mp3",
      share / "applications" / (kAppId + ".desktop"),
      share / "metainfo" / (kAppId + ".metainfo.xml"),
      share / "icons" / "hicolor" / "scalable" / "apps" / (kAppId + ".svg"),
      share / "icons" / "hicolor" / "48x48" / "apps" / (kAppId + ".png"),
      share / "icons" / "hicolor" / "256x256" / "apps" / (kAppId + ".png"),
  };
  for (const fs::path& file : expected) EXPECT_TRUE(fs::is_regular_file(file)) << file;
  // The fonts are links into Debian's font packages, relative to where they are installed.
  for (const char* font : {"tradbdo.ttf", "PoetsenOne-Regular.otf", "po.ttf"}) {
    const fs::path link = share / "hijaiyah" / "fonts" / font;
    EXPECT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_TRUE(fs::read_symlink(link).is_relative()) << link;
    EXPECT_TRUE(fs::is_regular_file(link)) << link << " leads nowhere";
  }
  EXPECT_TRUE(fs::is_regular_file(share / "man" / "man6" / "hijaiyah.6.gz"));
  // The asset build's own bookkeeping stays in the build.
  EXPECT_FALSE(fs::exists(share / "hijaiyah" / ".recipes.json"));
}

TEST_F(Installed, TheProgramReadsTheAssetsInstalledBesideIt) {
  ASSERT_EQ(installed.status, 0) << installed.output;
  const std::string splash = "wait 3\nquit\n";
  const Outcome whole = runHeadless(splash);
  EXPECT_EQ(whole.status, 0) << whole.output;
  EXPECT_NE(whole.output.find("0.000 scene HelloWorld\n"), std::string::npos) << whole.output;
  EXPECT_EQ(whole.output.find("missing"), std::string::npos) << whole.output;
  // Taken from the installed tree, not the build's: what is gone from there is missing.
  fs::remove(prefix / "share" / "hijaiyah" / "warnelo.png");
  const Outcome partial = runHeadless(splash);
  EXPECT_NE(partial.output.find("missing picture: warnelo.png"), std::string::npos)
      << partial.output;
}

TEST_F(Installed, TheProgramHoldsNoPathToTheBuildsAssets) {
  ASSERT_EQ(installed.status, 0) << installed.output;
  std::ifstream program(prefix / "bin" / "hijaiyah", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(program), {}};
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find(std::string(HIJAIYAH_BUILD_DIR) + "/assets"), std::string::npos);
}

TEST_F(Installed, TheDesktopEntryAndTheMetadataPassTheirValidators) {
  ASSERT_EQ(installed.status, 0) << installed.output;
  const fs::path share = prefix / "share";
  const Outcome entry =
      shell("desktop-file-validate " + shellQuoted(share / "applications" / (kAppId + ".desktop")));
  EXPECT_EQ(entry.status, 0) << entry.output;
  EXPECT_EQ(entry.output, "");
  const Outcome metadata = shell("appstreamcli validate --pedantic --no-net " +
                                 shellQuoted(share / "metainfo" / (kAppId + ".metainfo.xml")));
  EXPECT_EQ(metadata.status, 0) << metadata.output;
  // Not even a pedantic remark (a line "P: ...", "I: ...", "W: ..." or "E: ...").
  EXPECT_EQ(metadata.output.find(": "), std::string::npos) << metadata.output;
}

}  // namespace
