// The rules for a child's name: what is kept, and what is refused with which words.
#include "menus/child_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The refusals are compared as whole strings with checked.reason(), so a change of wording has to
// be made in both places.
constexpr const char* kEmpty = "Nama belum diisi.";
constexpr const char* kTooLong = "Nama terlalu panjang: paling banyak 20 huruf.";
constexpr const char* kOtherSigns = "Nama hanya boleh berisi huruf, angka, dan spasi.";

// Counts copies of the piece, not characters or bytes: twenty copies of an Arabic letter with its
// fatha are 40 code points and 80 bytes, yet still fit the limit of 20.
std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A row fills either the kept name or the refusal. The loop picks its branch by the refusal alone,
// so a kept name beside a refusal would go unchecked.
struct NameCase {
  const char* what;
  std::string typed;
  std::string kept;     // empty when refused
  std::string refusal;  // empty when kept
};

TEST(ChildName, KeepsLettersDigitsAndSpacesAndRefusesTheRestClearly) {
  // "محمد" with a damma on the mim and a shadda and fatha on the second mim: seven code points,
  // four characters.
  const std::string muhammad = "\u0645\u064f\u062d\u064e\u0645\u0651\u064e\u062f";
  const NameCase cases[] = {
      {"a Latin name", "Budi", "Budi", ""},
      {"spaces at the ends dropped, a run inside kept as one", "  Siti   Aisyah ", "Siti Aisyah",
       ""},
      {"digits", "Anak 3", "Anak 3", ""},
      {"Arabic letters with harakat", muhammad, muhammad, ""},
      {"Arabic and Latin together", "Zaid \u0632\u064a\u062f", "Zaid \u0632\u064a\u062f", ""},
      {"accented Latin letters", "Ren\u00e9e", "Ren\u00e9e", ""},
      {"Arabic-Indic digits", "\u0639\u0644\u064a \u0662", "\u0639\u0644\u064a \u0662", ""},
      {"20 characters", repeated("a", 20), repeated("a", 20), ""},
      {"20 Arabic letters each with a fatha", repeated("\u0628\u064e", 20),
       repeated("\u0628\u064e", 20), ""},
      {"empty", "", "", kEmpty},
      {"only spaces", "    ", "", kEmpty},
      {"21 characters", repeated("a", 21), "", kTooLong},
      {"200 characters", repeated("b", 200), "", kTooLong},
      {"an emoji", "Budi \U0001F600", "", kOtherSigns},
      {"punctuation", "Budi!", "", kOtherSigns},
      {"a quote that could end a string", "Bu'di", "", kOtherSigns},
      {"a control character", "Bu\ndi", "", kOtherSigns},
      {"a tab", "Bu\tdi", "", kOtherSigns},
      {"a mark with no letter under it", "\u064e\u0628", "", kOtherSigns},
      {"a mark on a digit", "3\u064e", "", kOtherSigns},
      {"bytes that are not UTF-8", "Bu\xff\xfe", "", kOtherSigns},
      {"an overlong encoding of a slash", "a\xc0\xaf", "", kOtherSigns},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto checked = child_name::check(c.typed);
    // The ASSERT in either branch ends the whole test at a wrong outcome, before the value or
    // reason is compared, and the rows after it do not run. A wrong text only fails its EXPECT and
    // the loop goes on.
    if (c.refusal.empty()) {
      ASSERT_TRUE(checked) << checked.reason();
      EXPECT_EQ(checked.value(), c.kept);
    } else {
      ASSERT_FALSE(checked) << checked.value();
      EXPECT_EQ(checked.reason(), c.refusal);
    }
  }
}

// A letter and the marks on it count and go together: five code points, a letter with one mark and
// a letter with two, give length 2, and removing the last takes three of them. Both spellings of
// the accented e give the same result, and empty text stays empty. The emoji row shows that both
// functions also work on text that check refuses.
TEST(ChildName, CountsAndTakesBackCharactersAsAReaderSeesThem) {
  const struct {
    std::string text;
    int length;
    std::string withoutLast;
  } cases[] = {
      {"", 0, ""},
      {"Budi", 4, "Bud"},
      {"\u0628\u064e\u0628\u0651\u064e", 2, "\u0628\u064e"},
      {"Ren\u00e9", 4, "Ren"},
      {"Rene\u0301", 4, "Ren"},
      {"a\U0001F600", 2, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(child_name::length(c.text), c.length);
    EXPECT_EQ(child_name::withoutLast(c.text), c.withoutLast);
  }
}

}  // namespace
