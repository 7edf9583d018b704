// The Indonesian voice-overs against the table of words that espeak-ng misreads. The asset
// build speaks every listed word from its phonemes; this test finds the words it would still
// misread: a word of any voice-over that espeak reads with the open e of "hebat" or the
// diphthong of "pandai" must be in the table, written as a child must hear it, so that a new
// line with "tebak" or "bermain" in it cannot bring the misreading back. The Arabic table of
// syllables gives the heavy letters the reading Indonesian teachers give them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/plist.h"
#include "learning/catalogue.h"

namespace {

namespace fs = std::filesystem;

const std::string kSoundSources = std::string(HIJAIYAH_SOURCE_DIR) + "/assets/sound/";

// Tab-separated rows of a table under assets/sound/, without its comments.
std::map<std::string, std::string> read_table(const std::string& name) {
  std::ifstream file(kSoundSources + name);
  std::map<std::string, std::string> rows;
  std::string line;
  while (std::getline(file, line)) {
    const auto tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    rows[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return rows;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The words of every voice-over, as the asset build matches them: letters and apostrophes.
std::set<std::string> voice_over_words() {
  std::set<std::string> words;
  const std::regex word("[A-Za-z']+");
  for (const auto& [name, text] : read_table("voices.tsv")) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
         it != std::sregex_iterator(); ++it) {
      words.insert(lower(it->str()));
    }
  }
  return words;
}

// espeak-ng's phoneme transcript of one word in a voice, the Indonesian by default. The word
// goes through a file, so nothing in it is read by a shell.
std::string espeak_reading(const std::string& word, const std::string& voice = "id") {
  char path[] = "/tmp/hijaiyah-word-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  std::ofstream(path) << word << '\n';
  std::string transcript;
  const std::string command = "espeak-ng -v " + voice + " -x -q -f " + path;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) transcript += buffer;
    pclose(pipe);
  }
  fs::remove(path);
  while (!transcript.empty() && std::isspace(static_cast<unsigned char>(transcript.back())))
    transcript.pop_back();
  while (!transcript.empty() && std::isspace(static_cast<unsigned char>(transcript.front())))
    transcript.erase(0, 1);
  return transcript;
}

TEST(VoicePronunciation, EveryMisreadWordOfTheVoiceOversIsInTheTable) {
  const auto fixes = read_table("indonesian-phonemes.tsv");
  const auto words = voice_over_words();
  ASSERT_GT(words.size(), 20U) << "the voice-overs were not read";
  for (const auto& word : words) {
    const std::string reading = espeak_reading(word);
    ASSERT_FALSE(reading.empty()) << "espeak-ng read nothing for " << word;
    const bool doubtful =
        reading.find('E') != std::string::npos || reading.find("aI") != std::string::npos;
    EXPECT_TRUE(!doubtful || fixes.count(word))
        << "\"" << word << "\" is read " << reading
        << "; write how it is said in assets/sound/indonesian-phonemes.tsv";
  }
}

TEST(VoicePronunciation, EveryRowOfTheTableIsSaidFromItsPhonemes) {
  for (const auto& [word, phonemes] : read_table("indonesian-phonemes.tsv")) {
    SCOPED_TRACE(word);
    EXPECT_EQ(lower(word), word) << "rows are matched in lower case";
    EXPECT_EQ(phonemes.find_first_of("[] \t"), std::string::npos) << "one word's phonemes";
    EXPECT_EQ(espeak_reading("[[" + phonemes + "]]").find(phonemes), 0U)
        << "espeak-ng does not take the phonemes as they are written";
  }
}

// How espeak-ng's Arabic voice reads a syllable as the asset build gives it: from the phonemes
// of assets/sound/arabic-phonemes.tsv where the syllable has a row, else from its letters.
std::string arabic_reading(const std::string& syllable) {
  const auto fixes = read_table("arabic-phonemes.tsv");
  const auto fix = fixes.find(syllable);
  return espeak_reading(fix == fixes.end() ? syllable : fix->second, "ar");
}

// The heavy letters read as Indonesian teachers read them: the emphatic consonant where Arabic
// has one (espeak's s[, dH, t[, Z), a back consonant for the others, and the back rounded
// vowel o (sho, dho, tho, zho, kho, gho, qo, ro); their light neighbours keep a plain
// consonant and the open a, so that sa and sho, da and dho, ta and tho, dza and zho differ in
// both.
TEST(VoicePronunciation, HeavyLettersHaveTheirEmphaticConsonantAndTheRoundedVowel) {
  struct Case {
    const char* syllable;
    const char* reading;
  };
  for (const Case& c : {
           Case{"صَ", "s['o"},
           Case{"ضَ", "dH'o"},
           Case{"طَ", "t['o"},
           Case{"ظَ", "Z'o"},
           Case{"خَ", "X'o"},
           Case{"غَ", "Q'o"},
           Case{"قَ", "q'o"},
           Case{"رَ", "R'o"},
           Case{"سَ", "s'a"},
           Case{"دَ", "d'a"},
           Case{"تَ", "t'a"},
           Case{"ذَ", "D'a"},
       })
    EXPECT_EQ(arabic_reading(c.syllable), c.reading) << c.syllable;
}

// Every syllable of the later volumes as the asset build gives it to espeak-ng: one vowel; with
// kasrah an i (not the lowered "i." espeak gives after an emphatic consonant, near an e), on
// every letter, the heavy ones keeping their emphatic consonant; long (":") exactly where a
// long vowel is written (alif after fathah, ya with sukun after kasrah).
TEST(VoicePronunciation, KasrahIsAnIAndALongVowelIsLongInEveryLaterVolume) {
  const std::string kasrah = "\u0650", alif = "\u0627", yaSukun = "\u064a\u0652";
  const std::map<std::string, std::string> emphatic = {
      {"\u0635", "s["}, {"\u0636", "dH"}, {"\u0637", "t["}, {"\u0638", "Z"},
      {"\u062e", "X"},  {"\u063a", "Q"},  {"\u0642", "q"},  {"\u0631", "R"}};
  const auto endsWith = [](const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  const std::regex vowel("[aiueo]+[.:]*");
  const auto root = engine::readPlistFile(std::string(HIJAIYAH_SOURCE_DIR) + "/assets/data.plist");
  for (std::size_t volume : {1u, 2u}) {
    std::set<std::string> syllables;
    for (const auto& page : catalogue::volumePages(root, volume))
      for (const auto& item : catalogue::variantItems(catalogue::pageVariants(page).at(0)))
        for (std::string text : catalogue::readGameItem(item).syllables)
          syllables.insert(std::regex_replace(text, std::regex("\u200d"), ""));
    ASSERT_GT(syllables.size(), 50u) << "volume " << volume + 1;
    for (const auto& syllable : syllables) {
      const std::string reading = arabic_reading(syllable);
      SCOPED_TRACE("volume " + std::to_string(volume + 1) + " " + syllable + " read " + reading);
      const auto vowels = std::distance(std::sregex_iterator(reading.begin(), reading.end(), vowel),
                                        std::sregex_iterator());
      ASSERT_EQ(vowels, 1);
      std::smatch said;
      std::regex_search(reading, said, vowel);
      const bool isLong = endsWith(syllable, alif) || endsWith(syllable, yaSukun);
      EXPECT_EQ(said.str().back() == ':', isLong);
      if (syllable.find(kasrah) != std::string::npos) {
        EXPECT_TRUE(said.str() == "i" || said.str() == "i:");
      }
      const auto heavy = emphatic.find(syllable.substr(0, 2));
      if (heavy != emphatic.end()) {
        EXPECT_EQ(reading.find(heavy->second), 0u);
      }
    }
  }
}

}  // namespace
