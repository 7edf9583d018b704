#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryOption) {
  const auto c = parseCommandLine({"--headless", "--script", "s.txt", "--size", "1920x1080",
                                   "--store", "/tmp/x.sqlite", "--assets", "/a", "--seed", "42"});
  EXPECT_EQ(c.mode, CommandLine::Mode::Headless);
  EXPECT_EQ(c.script, "s.txt");
  EXPECT_EQ(c.size, (engine::Size{1920, 1080}));
  EXPECT_EQ(c.storePath, "/tmp/x.sqlite");
  EXPECT_EQ(c.assetDir, "/a");
  EXPECT_EQ(c.seed, 42u);
}

TEST(CommandLine, DefaultsToTheWindowAtTheDesignSize) {
  const auto c = parseCommandLine({});
  EXPECT_EQ(c.mode, CommandLine::Mode::Window);
  EXPECT_EQ(c.size, (engine::Size{1280, 768}));
  EXPECT_FALSE(c.seed.has_value());
}

TEST(CommandLine, RejectsBadInput) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},       {"--size", "1280"},       {"--size", "0x768"}, {"--size", "12x-4"},
      {"--seed", "-1"},  {"--seed", "abc"},        {"--size"},          {"--headless"},
      {"--script", "s"}, {"--size", "1280x768x2"},
  };
  for (const auto& args : bad) EXPECT_THROW(parseCommandLine(args), UsageError) << args[0];
}

}  // namespace
