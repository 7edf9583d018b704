/*
 * Checks how argument lists become a `CommandLine`: the mode, the values that go with it, the
 * defaults, and the `UsageError` thrown for anything else. The parser is called directly, so no
 * program starts and the paths given are only compared as text. Start screens are checked against
 * the app's own table, and some tests also hold the usage text to the options. The quoting of
 * names for CSV output is tested here too.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/children_command.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
  const auto c =
      parseCommandLine({"--headless", "--script", "s.txt", "--size", "1920x1080", "--store",
                        "/tmp/x.sqlite", "--assets", "/a", "--seed", "42", "--start", "Setting"});
  EXPECT_EQ(c.mode, CommandLine::Mode::Headless);
  EXPECT_EQ(c.script, "s.txt");
  EXPECT_EQ(c.size, (engine::Size{1920, 1080}));
  EXPECT_EQ(c.storePath, "/tmp/x.sqlite");
  EXPECT_EQ(c.assetDir, "/a");
  EXPECT_EQ(c.seed, 42u);
  // ASSERT rather than EXPECT: the next line dereferences the pointer, so the test has to stop
  // here if it is null.
  ASSERT_NE(c.start, nullptr);
  EXPECT_STREQ(c.start->name, "Setting");
}

// "-" is kept as the script's name and not taken for an option, though it begins with a dash.
// Without `--start` the screen pointer is null.
TEST(CommandLine, StandardInputIsAScriptAndAnyModeCanStartOnAScreen) {
  EXPECT_EQ(parseCommandLine({"--headless", "--script", "-"}).script, "-");
  const auto window = parseCommandLine({"--start", "Learn1"});
  EXPECT_EQ(window.mode, CommandLine::Mode::Window);
  ASSERT_NE(window.start, nullptr);
  EXPECT_STREQ(window.start->name, "Learn1");
  EXPECT_EQ(parseCommandLine({}).start, nullptr);
}

TEST(CommandLine, AnUnknownStartScreenIsOneLineListingTheScreens) {
  try {
    parseCommandLine({"--start", "Nowhere"});
    // A parser that accepted the name would skip the catch block and every check in it, so
    // reaching this line has to fail the test by itself.
    ADD_FAILURE() << "accepted";
  } catch (const UsageError& e) {
    const std::string line = e.what();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("'Nowhere'"), std::string::npos) << line;
    // Walks the live table, so a screen added there is checked without a change here.
    for (const StartScreen& s : startScreens())
      EXPECT_NE(line.find(s.name), std::string::npos) << s.name;
  }
}

TEST(CommandLine, DefaultsToTheWindowAtTheDesignSize) {
  const auto c = parseCommandLine({});
  EXPECT_EQ(c.mode, CommandLine::Mode::Window);
  EXPECT_EQ(c.size, (engine::Size{1280, 768}));
  // An absent seed stays distinct from a seed of 0.
  EXPECT_FALSE(c.seed.has_value());
}

TEST(CommandLine, RejectsBadInput) {
  // Covers malformed values, options that end without their value, and options that need each
  // other: `--headless` without a script and `--script` without `--headless` both fail. "mainmenu"
  // fails because screen names are matched with their case.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},       {"--size", "1280"},       {"--size", "0x768"}, {"--size", "12x-4"},
      {"--seed", "-1"},  {"--seed", "abc"},        {"--size"},          {"--headless"},
      {"--script", "s"}, {"--size", "1280x768x2"}, {"--start"},         {"--start", "mainmenu"},
  };
  for (const auto& args : bad) EXPECT_THROW(parseCommandLine(args), UsageError) << args[0];
}

}  // namespace

TEST(CommandLine, ProgressReadsTheStoreGivenOrTheDefault) {
  const auto given = parseCommandLine({"--progress", "--store", "/tmp/child.sqlite"});
  EXPECT_EQ(given.mode, CommandLine::Mode::Progress);
  EXPECT_EQ(given.storePath, "/tmp/child.sqlite");
  const auto plain = parseCommandLine({"--progress"});
  EXPECT_EQ(plain.mode, CommandLine::Mode::Progress);
  EXPECT_TRUE(plain.storePath.empty());
  EXPECT_NE(std::string(kUsage).find("--progress [--store PATH]"), std::string::npos);
}

TEST(CommandLine, ProgressTakesTheVolumeWhoseReadingsItPrints) {
  // The volume counts from 1, which is also the default, and the option may stand before or after
  // `--progress`. It belongs to that mode alone: the last two cases below give a valid volume and
  // are refused because the mode is the window or an export.
  EXPECT_EQ(parseCommandLine({"--progress"}).volume, 1);
  EXPECT_EQ(parseCommandLine({"--progress", "--volume", "3"}).volume, 3);
  EXPECT_EQ(parseCommandLine({"--volume", "2", "--progress"}).volume, 2);
  for (const auto& wrong : std::vector<std::vector<std::string>>{
           {"--progress", "--volume", "0"},
           {"--progress", "--volume", "-1"},
           {"--progress", "--volume", "x"},
           {"--progress", "--volume"},
           {"--volume", "2"},
           {"--export-progress", "copy.sqlite", "--volume", "2"}}) {
    // Names the case by its last argument, so a case whose value is missing shows up as
    // "--volume".
    SCOPED_TRACE(wrong.back());
    EXPECT_THROW(parseCommandLine(wrong), UsageError);
  }
}

TEST(CommandLine, ChildPicksWhoPlaysOrWhoseProgressIsPrinted) {
  // Unlike the volume, the child applies to the window and headless modes as well as to
  // `--progress`. It is 1 when not given, and `--children` refuses the option even with a valid
  // number.
  struct Case {
    std::vector<std::string> args;
    CommandLine::Mode mode;
    int child;
  };
  for (const auto& c : std::vector<Case>{
           {{"--progress"}, CommandLine::Mode::Progress, 1},
           {{"--progress", "--child", "3"}, CommandLine::Mode::Progress, 3},
           {{"--child", "2", "--progress", "--volume", "2"}, CommandLine::Mode::Progress, 2},
           {{"--start", "MainMenu", "--child", "4"}, CommandLine::Mode::Window, 4},
           {{"--headless", "--script", "-", "--child", "2"}, CommandLine::Mode::Headless, 2},
           {{"--children", "--store", "s.sqlite"}, CommandLine::Mode::Children, 1}}) {
    SCOPED_TRACE(c.args.back());
    const auto parsed = parseCommandLine(c.args);
    EXPECT_EQ(parsed.mode, c.mode);
    EXPECT_EQ(parsed.child, c.child);
  }
  EXPECT_EQ(parseCommandLine({"--children", "--store", "s.sqlite"}).storePath, "s.sqlite");
  for (const auto& wrong : std::vector<std::vector<std::string>>{
           {"--progress", "--child", "0"},
           {"--progress", "--child", "x"},
           {"--progress", "--child"},
           {"--children", "--child", "2"},
           {"--export-progress", "copy.sqlite", "--child", "2"}}) {
    SCOPED_TRACE(wrong.back());
    EXPECT_THROW(parseCommandLine(wrong), UsageError);
  }
}

TEST(CsvField, QuotesANameOnlyWhereCsvMust) {
  // A comma, a quote or a leading space brings quotes around the field, and a quote inside is
  // doubled: Si "Budi" becomes "Si ""Budi""". Inner spaces, Arabic letters and an empty name pass
  // unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"Anak 1", "Anak 1"},
      {"Aisyah, kecil", "\"Aisyah, kecil\""},
      {"Si \"Budi\"", "\"Si \"\"Budi\"\"\""},
      {" Citra", "\" Citra\""},
      {"عمر", "عمر"},
      {"", ""},
  };
  for (const auto& [name, field] : cases) EXPECT_EQ(csvField(name), field) << name;
}

TEST(CommandLine, ProgressMovesThroughTheFileNamedWithTheStoreGivenOrTheDefault) {
  // Export and import share one grammar, so both flags run through the same checks. The file is
  // required, while the store may be left out and is then an empty path.
  for (const auto& [flag, mode] :
       {std::pair{"--export-progress", CommandLine::Mode::ExportProgress},
        std::pair{"--import-progress", CommandLine::Mode::ImportProgress}}) {
    SCOPED_TRACE(flag);
    const auto given = parseCommandLine({flag, "copy.sqlite", "--store", "/tmp/child.sqlite"});
    EXPECT_EQ(given.mode, mode);
    EXPECT_EQ(given.progressFile, "copy.sqlite");
    EXPECT_EQ(given.storePath, "/tmp/child.sqlite");
    EXPECT_TRUE(parseCommandLine({flag, "copy.sqlite"}).storePath.empty());
    EXPECT_THROW(parseCommandLine({flag}), UsageError);
    EXPECT_NE(std::string(kUsage).find(std::string(flag) + " FILE [--store PATH]"),
              std::string::npos);
  }
}
