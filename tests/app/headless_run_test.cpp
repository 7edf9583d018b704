// Runs the real program headless, as outside checks do, and reads its event log.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/app_harness.h"
#include "shell/start_screen.h"

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the program could not be started or did not exit normally, so it cannot
// be mistaken for one of the exit codes tested here.
struct Outcome {
  int status = -1;
  std::string output;  // stdout, then stderr
};

// Gives each test a temporary folder of its own for its scripts, store and pictures, and removes
// it afterwards. googletest builds a new fixture for every test, so nothing stored by one run
// reaches another test; runs within one test do share the store path.
struct HeadlessRun : ::testing::Test {
  HeadlessRun() {
    // A writable array, because `mkdtemp` replaces the X's in place.
    char pattern[] = "/tmp/hijaiyah-run-XXXXXX";
    dir = mkdtemp(pattern);
  }
  ~HeadlessRun() override { fs::remove_all(dir); }

  // The program with `args`, after the shell words `before` (a folder to run in, an
  // environment).
  Outcome run(const std::string& args, const std::string& before = "") {
    // The shell reads this line, so `before` must bring its own trailing space or "&&", and
    // arguments with spaces would be split. `2>&1` comes last, so both streams reach the one pipe.
    const std::string command = before + std::string(HIJAIYAH_BINARY) + " " + args + " 2>&1";
    Outcome r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    // Reads to the end of the stream before `pclose`, so the program is not held up by a full
    // pipe. The count is passed to `append` because the buffer has no terminating zero.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      r.output.append(buffer, n);
    // `pclose` returns a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512, and `WEXITSTATUS` takes the 2 out of it. That macro means something only after a normal
    // exit.
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
  }
  // A new script file holding `text`.
  std::string script(const std::string& text) {
    // The counter gives run1.script, run2.script and so on, so a second script in a test does not
    // overwrite the first.
    const std::string path = dir + "/run" + std::to_string(++scripts) + ".script";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the program opens the file.
    std::ofstream(path) << text;
    return path;
  }
  std::string store() const { return dir + "/store.sqlite"; }

  std::string dir;
  int scripts = 0;
};

TEST_F(HeadlessRun, PrintsTheSplashTimeline) {
  // The comment and the blank line must be passed over without a complaint. Waiting 3 seconds
  // takes the run past the effect at 2.500, and `quit` is then logged at 3.000.
  const Outcome r = run("--headless --script " + script("# the splash\nwait 3\n\nquit\n") +
                        " --store " + store());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("0.000 effect sound/warnelo.mp3 loop=0 pitch=1.0 pan=1.0 gain=1.0\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("0.000 scene HelloWorld\n"), std::string::npos);
  EXPECT_NE(r.output.find("2.500 effect sound/tovi.mp3 loop=0 pitch=1.0 pan=1.0 gain=1.0\n"),
            std::string::npos);
  EXPECT_NE(r.output.find("3.000 quit\n"), std::string::npos);
}

TEST_F(HeadlessRun, AScriptErrorNamesItsLineAndExitsWithTwo) {
  const Outcome bad =
      run("--headless --script " + script("wait 1\nwiggle\n") + " --store " + store());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("script line 2: unknown command: wiggle"), std::string::npos)
      << bad.output;
  // A known command with a bad argument is reported differently from an unknown command, but with
  // the same exit code.
  const Outcome number =
      run("--headless --script " + script("wait soon\n") + " --store " + store());
  EXPECT_EQ(number.status, 2);
  EXPECT_NE(number.output.find("script line 1: not a number: soon"), std::string::npos);
}

TEST_F(HeadlessRun, ABadLastLineStopsTheRunBeforeAnythingRuns) {
  const std::string shot = dir + "/first.png";
  std::string text = "shot " + shot + "\n";
  for (int i = 0; i < 1000; ++i) text += "wait 0\n";
  const Outcome r =
      run("--headless --script " + script(text + "wait 0x10") + " --store " + store());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("script line 1002: not a number: 0x10\n"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(shot));
  EXPECT_FALSE(fs::exists(store())) << "the app started";
  // A bad line's bytes that are not UTF-8 reach stderr as escapes.
  const Outcome bytes =
      run("--headless --script " + script("wait 1\nwiggle\xff\xd8\xa8\n") + " --store " + store());
  EXPECT_EQ(bytes.status, 2);
  EXPECT_NE(bytes.output.find("script line 2: unknown command: wiggle\\xff\xd8\xa8\n"),
            std::string::npos)
      << bytes.output;
}

TEST_F(HeadlessRun, WhatCannotBeRunIsOneLineAndExitsWithTwo) {
  struct Case {
    std::string args;
    std::string line;
  };
  const std::string withStore = " --store " + store();
  // The wait of 1e9 is a valid number but far above the 86,400 seconds of a day. /dev/full can be
  // opened, but every write to it fails for lack of space, so that case reaches the error of the
  // write itself.
  std::vector<Case> cases = {
      {"--headless --script " + dir + withStore,
       "hijaiyah: cannot read the script " + dir + ": is a folder, not an ordinary file\n"},
      {"--headless --script /dev/zero" + withStore,
       "hijaiyah: cannot read the script /dev/zero: is a device, not an ordinary file\n"},
      {"--headless --script " + script("wait 1\nwait 1e9\n") + withStore,
       "script line 2: a wait longer than a day: 1e9\n"},
      {"--headless --script " + script("wait 1\nshot /dev/full\n") + withStore,
       "script line 2: could not write /dev/full\n"},
      {"--headless --script - --start Nowhere" + withStore,
       "--start knows no screen 'Nowhere'; the screens: " + startScreenNames()},
      // No folder is made for a store named on the command line.
      {"--headless --script - --store " + dir + "/no/such/store.sqlite",
       "hijaiyah: --store " + dir + "/no/such/store.sqlite: there is no folder " + dir +
           "/no/such\n"},
  };
  // A screen whose content is broken cannot be started on.
  std::ofstream(dir + "/data.plist") << "<plist><array>";
  // The broken data.plist written above lets the folder pass for an asset tree, so the run gets as
  // far as opening the screen and fails there, not at the search for a tree.
  cases.push_back({"--headless --script - --start Play1 --assets " + dir + withStore,
                   "hijaiyah: --start Play1: that screen cannot open (what it shows is missing "
                   "or broken)\n"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // Cases that read their script from "-" get an empty one at once and do not wait on a
    // terminal.
    const Outcome r = run(c.args + " </dev/null");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
  }
}

TEST_F(HeadlessRun, WithoutHomeItSaysSoAndKeepsNothingAnywhere) {
  // No `--store` is given, so the program has to look for its default place. With HOME unset, the
  // relative XDG_DATA_HOME must not be used in its stead. The script itself is the one entry the
  // folder may hold at the end. Because of the `cd`, the program's path must be absolute.
  const Outcome homeless = run("--headless --script " + script("wait 1\n") + " --start StageLearn",
                               "cd " + dir + " && env -u HOME XDG_DATA_HOME=data ");
  EXPECT_EQ(homeless.status, 0) << homeless.output;
  EXPECT_NE(homeless.output.find("0.000 log \"store: HOME is not set, so there is no place to keep "
                                 "values; they last until the program ends\"\n"),
            std::string::npos)
      << homeless.output;
  EXPECT_NE(homeless.output.find(" scene StageLearn\n"), std::string::npos) << homeless.output;
  // Nothing was made in the folder it ran in, the relative data folder included.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(HeadlessRun, WithoutAnAssetTreeItSaysWhereItLookedAndExitsWithOne) {
  // A folder that is there but holds no catalogue is no tree either.
  for (const std::string& folder : {dir + "/nowhere", dir}) {
    SCOPED_TRACE(folder);
    const Outcome r =
        run("--headless --script - --assets " + folder + " --store " + store() + " </dev/null");
    EXPECT_EQ(r.status, 1);
    // Compares the whole output, so any further line, such as a start of the event log, fails the
    // test.
    EXPECT_EQ(r.output, "hijaiyah: no asset tree (its catalogue data.plist) in " + folder +
                            "; reinstall the program or name the tree with --assets DIR\n");
  }
}

TEST_F(HeadlessRun, StartsOnTheNamedScreenAfterTheFirstLaunchKeys) {
  const Outcome r =
      run("--headless --script " + script("wait 1\n") + " --start StageLearn --store " + store());
  EXPECT_EQ(r.status, 0) << r.output;
  const auto keys = r.output.find("0.000 store set awal=true\n");
  // Finds the first scene line of any screen. Comparing the 18 characters of " scene StageLearn"
  // and its newline there shows that no other scene, the splash included, came before it.
  const auto scene = r.output.find(" scene ");
  ASSERT_NE(keys, std::string::npos) << r.output;
  EXPECT_LT(keys, scene);
  EXPECT_EQ(r.output.compare(scene, 18, " scene StageLearn\n"), 0) << r.output;
}

TEST_F(HeadlessRun, AnUnknownFlagExitsWithTwo) {
  const Outcome r = run("--fly");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("unknown option '--fly'"), std::string::npos) << r.output;
}

TEST_F(HeadlessRun, ABrokenStoreIsSetAsideAndTheAppGoesOn) {
  std::ofstream(store()) << "this is not a database, just words";
  // The script has no `quit`, yet the run ends with one at 1.000, when its last line is done.
  const Outcome r = run("--headless --script " + script("wait 1\n") + " --store " + store());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(store() + ".corrupt"));
  EXPECT_NE(r.output.find("0.000 log "), std::string::npos);
  EXPECT_NE(r.output.find("1.000 quit"), std::string::npos);
}

TEST_F(HeadlessRun, TheShippedCatalogueIsSound) {
  const Outcome good =
      run("--check-catalogue " + std::string(HIJAIYAH_SOURCE_DIR) + "/assets/data.plist");
  EXPECT_EQ(good.status, 0) << good.output;
  // This file is well-formed, with every tag closed, so its one empty entry is what the check must
  // refuse. The exit code is 1 here, not the 2 of a bad command line or script.
  std::ofstream(dir + "/broken.plist") << "<plist><array><dict></dict></array></plist>";
  const Outcome broken = run("--check-catalogue " + dir + "/broken.plist");
  EXPECT_EQ(broken.status, 1);
  EXPECT_FALSE(broken.output.empty());
}

}  // namespace
