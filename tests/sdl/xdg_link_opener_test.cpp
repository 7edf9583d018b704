// Links are opened by starting the opener program with the address as its one argument: no
// shell reads the address, so nothing in it is run.
#include "engine/sdl/xdg_link_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/file_bytes.h"
#include "tests/support/harness.h"

namespace {

// A stand-in opener that writes how many arguments it was given, then each on its own line.
std::string writeRecordingOpener(testing_support::Harness& h) {
  h.files.text("bin/opener",
               "#!/bin/sh\n"
               "printf '%s\\n' \"$#\" > \"$0.out\"\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.out\"; done\n");
  const std::string path = h.files.root() + "/bin/opener";
  chmod(path.c_str(), 0755);
  return path;
}

TEST(XdgLinkOpener, TheAddressIsTheOpenersOnlyArgumentAndIsNeverRun) {
  testing_support::Harness h;
  const std::string opener = writeRecordingOpener(h);
  const std::string marker = h.files.root() + "/ran";
  const std::string address =
      "https://example.org/a b?x=1&y=$(touch " + marker + ");touch " + marker + " `id` 'q\"";
  engine::sdl::XdgLinkOpener links(h.runner.events(), opener);
  links.openLink(address);
  links.waitForOpeners();
  EXPECT_EQ(testing_support::fileBytes(opener + ".out"), "1\n" + address + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_TRUE(h.lines("log").empty());
}

TEST(XdgLinkOpener, AMissingOpenerIsLoggedAndNothingElseHappens) {
  testing_support::Harness h;
  engine::sdl::XdgLinkOpener links(h.runner.events(), h.files.root() + "/no-such-opener");
  links.openLink("fb://page/123");
  links.waitForOpeners();
  const auto logs = h.lines("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("open link: cannot start"), std::string::npos);
}

}  // namespace
