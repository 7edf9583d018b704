// The asset build on a machine that lacks what it needs: it stops before making anything, in
// one line that names what is missing and the Debian package to install, with status 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testing_support::ShellOutcome;
using testing_support::shellQuoted;

Outcome shell(const std::string& command) {
  return testing_support::runShell(command);
}

struct AssetBuildFailure : ::testing::Test {
  AssetBuildFailure() {
    char pattern[] = "/tmp/hijaiyah-assetbuild-XXXXXX";
    dir = mkdtemp(pattern);
    fs::create_directories(dir / "libraries");
    fs::create_directories(dir / "programs");
  }
  ~AssetBuildFailure() override { fs::remove_all(dir); }

  // The real build into a fresh tree, run with `environment` before it. The interpreter is
  // named by its own file, which needs nothing of the PATH (the one the build found may be a
  // script that does).
  Outcome build(const std::string& environment, const std::string& worker) const {
    const std::string build = HIJAIYAH_BUILD_DIR;
    return shell("cd '" HIJAIYAH_SOURCE_DIR "/tools' && " + environment + " '" + python +
                 "' make_assets.py --out '" + (dir / "tree").string() + "' --speaker '" + build +
                 "/hijaiyah_speaker' --worker '" + worker + "'");
  }

  static std::string interpreter() {
    std::string path = shell("'" HIJAIYAH_PYTHON "' -c 'import sys; print(sys.executable)'").output;
    return path.substr(0, path.find('\n'));
  }

  fs::path dir;
  std::string python = interpreter();
};

TEST_F(AssetBuildFailure, WhatIsMissingIsOneLineNamingThePackage) {
  // An empty file where the loader looks first is a library that cannot be loaded, as on a
  // machine where its package is broken.
  std::ofstream(dir / "libraries" / "libsox.so.3");
  std::ofstream(dir / "libraries" / "libmp3lame.so.0");
  const std::string worker = std::string(HIJAIYAH_BUILD_DIR) + "/hijaiyah_asset_worker";
  struct Case {
    std::string environment, worker, line;
  };
  const Case cases[] = {
      {"LD_LIBRARY_PATH='" + (dir / "libraries").string() + "'", worker,
       "assets: libsox.so.3 cannot be loaded (file too short): install the Debian package "
       "libsox3\n"},
      {"PATH='" + (dir / "programs").string() + "'", worker,
       "assets: the program sox is missing: install the Debian package sox\n"},
      {"", (dir / "programs" / "worker").string(),
       "assets: the program " + (dir / "programs" / "worker").string() +
           " is missing: build it again (cmake --build)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment + " " + c.worker);
    const Outcome r = build(c.environment, c.worker);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, c.line);
    EXPECT_FALSE(fs::exists(dir / "tree")) << "nothing is made";
  }
}

}  // namespace
