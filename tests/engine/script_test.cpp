/*
 * Checks the script parser against tables of short texts, comparing either the fields of a command
 * or the exact words of a refusal. parseCommand takes one line and the line number to stamp on it,
 * and its answer has two layers: a refusal with a reason, or an acceptance that may still hold no
 * command. parseScript takes a whole text and numbers its lines from 1, while checkScript reads a
 * stream and is asked here just for success or a reason. Both put "script line N: " before the
 * words parseCommand uses.
 */
#include "engine/headless/script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::headless::checkScript;
using engine::headless::Command;
using engine::headless::parseCommand;
using engine::headless::parseScript;

TEST(Script, ReadsEachCommand) {
  using K = Command::Kind;
  struct Case {
    const char* text;
    Command expected;
  };
  const Case cases[] = {
      {"wait 2.5", {.kind = K::Wait, .seconds = 2.5}},
      {"wait 86400", {.kind = K::Wait, .seconds = 86400}},  // a whole day is still a wait
      {"tap 100 200.5", {.kind = K::TapAt, .x = 100, .y = 200.5f}},
      {"tap menu/b_play1.png", {.kind = K::TapNode, .text = "menu/b_play1.png"}},
      {"tap jawab_12 3", {.kind = K::TapNode, .text = "jawab_12", .index = 3}},
      {"key 6", {.kind = K::Key, .keyCode = 6}},
      {"background", {.kind = K::Background}},
      {"foreground", {.kind = K::Foreground}},
      {"shot out.png", {.kind = K::Shot, .text = "out.png"}},
      // Typed as a keyboard types it: runs of spaces and spaces at the end too, up to a comment.
      {"text Siti   Aisyah  # her name", {.kind = K::Text, .text = "Siti   Aisyah  "}},
      {"  text  Budi", {.kind = K::Text, .text = " Budi"}},
      {"text \u0645\u064f\u062d\u064e\u0645\u0651\u064e\u062f",
       {.kind = K::Text, .text = "\u0645\u064f\u062d\u064e\u0645\u0651\u064e\u062f"}},
      {"  quit   # the end", {.kind = K::Quit}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Two questions in one: parsed says the line was accepted, parsed.value() that it holds a
    // command. A blank line would pass the first and fail the second, so both are asked before the
    // command is read.
    const auto parsed = parseCommand(c.text, 4);
    ASSERT_TRUE(parsed && parsed.value()) << (parsed ? "" : parsed.reason());
    const auto& command = parsed.value();
    // Fields that a case leaves out are compared too, at Command's defaults, so a tap on a point
    // that also set a text or an index would fail.
    EXPECT_EQ(command->kind, c.expected.kind);
    EXPECT_EQ(command->line, 4);
    EXPECT_EQ(command->seconds, c.expected.seconds);
    EXPECT_EQ(command->x, c.expected.x);
    EXPECT_EQ(command->y, c.expected.y);
    EXPECT_EQ(command->text, c.expected.text);
    EXPECT_EQ(command->index, c.expected.index);
    EXPECT_EQ(command->keyCode, c.expected.keyCode);
  }
}

TEST(Script, RefusesABadLineWithItsReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The limit on a wait is met from both sides: 86400 is accepted in ReadsEachCommand, and half a
  // second more is refused here.
  const Case cases[] = {
      {"wiggle", "unknown command: wiggle"},
      {"wait soon", "not a number: soon"},
      {"wait -1", "negative wait: -1"},
      {"wait 86400.5", "a wait longer than a day: 86400.5"},
      {"wait 1e9", "a wait longer than a day: 1e9"},
      {"wait", "wrong number of arguments for wait"},
      {"tap 10", "wrong number of arguments for tap"},
      {"tap jawab_1 0", "the node number starts at 1: 0"},
      {"tap jawab_1 1.5", "not a whole number: 1.5"},
      {"key back", "not a number: back"},
      // strtod would read these as sixteen.
      {"wait 0x10", "not a number: 0x10"},
      {"wait 0x1p4", "not a number: 0x1p4"},
      {"wait 0X10", "not a number: 0X10"},
      {"tap 0x10 5", "not a number: 0x10"},
      {"key 0x1b", "not a number: 0x1b"},
      {"quit now", "wrong number of arguments for quit"},
      {"shot", "wrong number of arguments for shot"},
      {"text", "nothing to type"},
      {"text   # only a comment", "nothing to type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseCommand(c.text, 7);
    ASSERT_FALSE(parsed) << "accepted";
    EXPECT_EQ(parsed.reason(), c.reason);
    // In a whole script the reason names its line.
    const auto script = parseScript(std::string("wait 1\n") + c.text + "\n");
    // The good first line puts the bad one second, so the number in the reason has to be counted
    // rather than fixed at 1.
    ASSERT_FALSE(script) << "accepted";
    EXPECT_EQ(script.reason(), std::string("script line 2: ") + c.reason);
  }
}

TEST(Script, CountsEveryLineAndSkipsBlanksAndComments) {
  // The comment hides a well-formed tap, which must not be read as a command.
  for (const char* blank : {"   ", "# tap 1 2"}) {
    const auto parsed = parseCommand(blank, 1);
    ASSERT_TRUE(parsed) << blank;
    EXPECT_FALSE(parsed.value()) << blank;
  }
  const auto script = parseScript("# the splash\n\nwait 1\n   \ntap b.png 2 # the second\n");
  ASSERT_TRUE(script);
  ASSERT_EQ(script.value().size(), 2u);
  EXPECT_EQ(script.value()[0].line, 3);
  EXPECT_EQ(script.value()[1].line, 5);
  const auto bad = parseScript("wait 1\n\nwait 1e9\nwiggle\n");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.reason().rfind("script line 3: ", 0), 0u) << bad.reason();  // the first bad line
}

TEST(Script, ACheckReadsToTheEndAndNamesTheFirstBadLine) {
  struct Case {
    const char* text;
    const char* reason;  // "" when every line is a command
  };
  const Case cases[] = {
      {"wait 1\n# a comment\n\nquit\n", ""},
      {"wait 0\nwait 0", ""},  // the last line needs no newline
      {"", ""},
      {"wait 1\nwait 0\nwiggle", "script line 3: unknown command: wiggle"},  // the last line
      {"wait 1\nwait 0x10\nwiggle\n", "script line 2: not a number: 0x10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    const auto checked = checkScript(in);
    // Success is turned into an empty text, so one comparison serves the good and the bad cases.
    EXPECT_EQ(checked ? std::string() : checked.reason(), c.reason);
  }
}

}  // namespace
