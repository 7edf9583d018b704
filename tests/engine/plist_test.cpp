/*
 * Feeds property list text to the parser and compares the resulting value tree, or the error, with
 * what is expected. Good and bad inputs are tables of labelled cases, each run as a test of its
 * own, and single tests cover exact bytes, declared entities and reading from disk. Errors must
 * carry the file name given by the caller and the line of the fault, so the bad inputs are laid
 * out to put the fault on a known line.
 */
#include "engine/plist.h"

#include <gtest/gtest.h>

#include <string>

#include "service_test_support.h"

namespace engine {
namespace {

const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// Wraps one value in a complete document, so that a case needs to state only its own element.
std::string plist(const std::string& body) {
  return kHeader + "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// The label becomes part of the test's name, so it must be unique in its table and made of
// letters, digits and underscores.
struct ValueCase {
  const char* label;
  std::string body;
  Value expected;
};

class PlistValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(PlistValueTest, ReadsTheValueTree) {
  EXPECT_EQ(parsePlist(plist(GetParam().body), "case.plist"), GetParam().expected);
}

// Strings keep their blanks, while numbers are trimmed: two spaces stay two spaces, but a padded 5
// is still 5. The value 9000000000 does not fit in 32 bits and checks that integers are held
// wider. Dates and data come back as the text between their tags, not converted. An empty array
// and an empty dictionary stay distinct from an empty string.
INSTANTIATE_TEST_SUITE_P(
    Values, PlistValueTest,
    ::testing::Values(
        ValueCase{"string", "<string>sound/juz1/ba.mp3</string>", Value("sound/juz1/ba.mp3")},
        ValueCase{"empty_string", "<string/>", Value("")},
        ValueCase{"blank_string", "<string>  </string>", Value("  ")},
        ValueCase{"escapes", "<string>a &lt; b &amp; &#x628;</string>", Value("a < b & \u0628")},
        ValueCase{"cdata", "<string>a<![CDATA[<b>]]>c</string>", Value("a<b>c")},
        ValueCase{"arabic", "<string>\u0628\u064E</string>", Value("\u0628\u064E")},
        ValueCase{"arabic_word", "<string>\u0623\u064E\u0628\u064E</string>",
                  Value("\u0623\u064E\u0628\u064E")},
        ValueCase{"integer", "<integer>42</integer>", Value(42)},
        ValueCase{"negative_integer", "<integer>-7</integer>", Value(-7)},
        ValueCase{"wide_integer", "<integer>9000000000</integer>", Value(std::int64_t{9000000000})},
        ValueCase{"padded_integer", "<integer> 5\n</integer>", Value(5)},
        ValueCase{"real", "<real>1.5</real>", Value(1.5)},
        ValueCase{"real_exponent", "<real>-2.5e3</real>", Value(-2500.0)},
        ValueCase{"true", "<true/>", Value(true)}, ValueCase{"false", "<false/>", Value(false)},
        ValueCase{"date", "<date>2016-01-02T03:04:05Z</date>", Value("2016-01-02T03:04:05Z")},
        ValueCase{"data", "<data>AAEC</data>", Value("AAEC")},
        ValueCase{"empty_array", "<array>\n</array>", Value(ValueVector{})},
        ValueCase{"empty_dict", "<dict/>", Value(ValueMap{})},
        ValueCase{"nested",
                  "<array>\n"
                  "  <!-- a volume -->\n"
                  "  <dict>\n"
                  "    <key>sub_juz</key>\n"
                  "    <array><dict><key>image</key><string>\u0628\u064E</string></dict></array>\n"
                  "    <key>count</key><integer>3</integer>\n"
                  "    <key>on</key><true/>\n"
                  "  </dict>\n"
                  "  <array><real>0.5</real><array/></array>\n"
                  "</array>",
                  Value(ValueVector{Value(ValueMap{{"sub_juz", Value(ValueVector{Value(ValueMap{
                                                                   {"image", "\u0628\u064E"}})})},
                                                   {"count", Value(3)},
                                                   {"on", Value(true)}}),
                                    Value(ValueVector{Value(0.5), Value(ValueVector{})})})}),
    [](const auto& info) { return std::string(info.param.label); });

// The parser must neither re-encode nor normalise the text. Unicode decomposition, for instance,
// would split the first letter, U+0623, into two code points, and a lookup by the original bytes
// would then fail.
TEST(PlistTest, KeepsArabicBytesExactly) {
  const std::string text = "\xD8\xA3\xD9\x8E\xD8\xA8\xD9\x8E";  // أَبَ
  const auto value = parsePlist(plist("<string>" + text + "</string>"), "arabic.plist");
  EXPECT_EQ(value.asString(), text);
}

TEST(PlistTest, DoesNotSubstituteDeclaredEntities) {
  // The DOCTYPE is skipped unread: a declared entity, internal or external, stays as written.
  const std::string xml =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE plist [\n"
      "  <!ENTITY word \"EXPANDED\">\n"
      "  <!ENTITY file SYSTEM \"file:///etc/hostname\">\n"
      "  <!ENTITY lots \"&word;&word;&word;&word;&word;&word;&word;&word;\">\n"
      "]>\n"
      "<plist><array><string>&word;</string><string>&file;</string><string>&lots;</string>"
      "</array></plist>\n";
  EXPECT_EQ(parsePlist(xml, "entity.plist"), Value(ValueVector{"&word;", "&file;", "&lots;"}));
}

// The line counts from 1, and the message is only a fragment, so the rest of the wording can
// change without breaking the test.
struct MalformedCase {
  const char* label;
  std::string xml;
  int line;
  const char* message;  // a part of the error's text
};

class PlistMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(PlistMalformedTest, NamesFileAndLine) {
  const auto& param = GetParam();
  try {
    parsePlist(param.xml, "broken.plist");
    // Reached only if the bad text was accepted, since a refusal leaves the try block by its
    // exception.
    FAIL() << "accepted";
  } catch (const PlistError& error) {
    EXPECT_EQ(error.file(), "broken.plist");
    EXPECT_EQ(error.line(), param.line);
    const std::string what = error.what();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix such as "broken.plist:3: ".
    EXPECT_EQ(what.rfind("broken.plist:" + std::to_string(param.line) + ": ", 0), 0u) << what;
    EXPECT_NE(what.find(param.message), std::string::npos) << what;
  }
}

std::string deeplyNested(int depth) {
  std::string xml = "<plist>";
  for (int i = 0; i < depth; ++i) xml += "<array>";
  for (int i = 0; i < depth; ++i) xml += "</array>";
  return xml + "</plist>";
}

// The expected line is where the faulty element stands, not where the parser noticed. A key
// without a value is reported at the key, even when the next key reveals the gap, and an empty
// list at its opening tag. The overflow case exceeds the largest 64-bit integer, about 9.2e18, and
// must be refused, not clamped. At a depth of 100000, a parser that recursed without a bound could
// exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    Files, PlistMalformedTest,
    ::testing::Values(
        MalformedCase{"unclosed_tag",
                      "<?xml version=\"1.0\"?>\n<plist>\n<array><string>ba</array>\n</plist>\n", 3,
                      "not well formed"},
        MalformedCase{"truncated", "<plist>\n<array>\n<string>ba", 3, "not well formed"},
        MalformedCase{"empty_file", "", 1, "not well formed"},
        MalformedCase{"unknown_element",
                      "<plist>\n<array>\n  <string>a</string>\n  <widget/>\n</array>\n</plist>", 4,
                      "unknown element <widget>"},
        MalformedCase{"not_a_plist_root", "<?xml version=\"1.0\"?>\n<html><body/></html>", 2,
                      "not a plist"},
        MalformedCase{"empty_plist", "<?xml version=\"1.0\"?>\n\n<plist>\n</plist>", 3,
                      "holds no value"},
        MalformedCase{"two_roots", "<plist>\n<true/>\n<false/>\n</plist>", 3, "more than one"},
        MalformedCase{
            "bad_integer",
            "<plist>\n<dict>\n  <key>n</key>\n  <integer>12a</integer>\n</dict>\n</plist>", 4,
            "bad integer \"12a\""},
        MalformedCase{"empty_integer", "<plist>\n<integer/>\n</plist>", 2, "bad integer"},
        MalformedCase{"integer_overflow", "<plist><integer>99999999999999999999</integer></plist>",
                      1, "bad integer"},
        MalformedCase{"bad_real", "<plist>\n<array>\n<real>1.2.3</real>\n</array>\n</plist>", 3,
                      "bad real"},
        MalformedCase{"key_without_value", "<plist>\n<dict>\n  <key>image</key>\n</dict>\n</plist>",
                      3, "key \"image\" has no value"},
        MalformedCase{"key_followed_by_key",
                      "<plist>\n<dict>\n<key>a</key>\n<key>b</key><string/>\n</dict>\n</plist>", 3,
                      "key \"a\" has no value"},
        MalformedCase{"value_without_key", "<plist>\n<dict>\n<string>x</string>\n</dict>\n</plist>",
                      3, "without <key>"},
        MalformedCase{"nested_too_deeply", deeplyNested(100000), 1, "nested too deeply"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PlistFileTest, ReadsAFileAndNamesAMissingOne) {
  engine::testing::ScratchFolder folder;
  const auto path = folder.write("list.plist", plist("<array><integer>1</integer></array>"));
  // Reading from disk must give the same tree as parsing the text directly.
  EXPECT_EQ(readPlistFile(path), Value(ValueVector{1}));

  const auto missing = (folder.path() / "nothing.plist").string();
  try {
    readPlistFile(missing);
    FAIL() << "accepted a missing file";
  } catch (const PlistError& error) {
    // A file that cannot be opened raises the same error type as a malformed one, so callers need
    // a single handler, and it carries the full path they passed.
    EXPECT_EQ(error.file(), missing);
  }
}

}  // namespace
}  // namespace engine
