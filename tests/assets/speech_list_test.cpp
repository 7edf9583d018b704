// The asset tree's list of the sounds that are speech, which the audio plays centred whatever
// pan a screen gives it: every voice-over and every syllable and whole item of the catalogue is
// on it, and no effect or music, which keep their gentle balance.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/plist.h"
#include "engine/sdl/mixer_audio.h"
#include "learning/catalogue.h"
#include "learning/catalogue_validator.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(HIJAIYAH_SOURCE_DIR) / "assets";

std::set<std::string> lines(const fs::path& path) {
  std::ifstream file(path);
  std::set<std::string> found;
  for (std::string line; std::getline(file, line);)
    if (!line.empty()) found.insert(line);
  return found;
}

// "sound/NAME.mp3" for the first column of every row of a table under assets/sound/.
std::set<std::string> tableSounds(const std::string& table) {
  std::set<std::string> names;
  for (const auto& line : lines(kSources / "sound" / table))
    if (line[0] != '#') names.insert("sound/" + line.substr(0, line.find('\t')) + ".mp3");
  return names;
}

std::set<std::string> catalogueVoices() {
  std::set<std::string> names;
  const auto root = engine::readPlistFile((kSources / "data.plist").string());
  for (std::size_t v = 0; v < root.asArray().size(); ++v)
    for (const auto& page : catalogue::volumePages(root, v))
      for (const auto& variant : catalogue::pageVariants(page))
        for (const auto& item : catalogue::variantItems(variant))
          for (const auto& part : catalogue::voiceParts(item["sound"].asString()))
            names.insert(catalogue::voiceFile(part, static_cast<int>(v) + 1));
  return names;
}

std::set<std::string> music() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(kSources / "sound"))
    if (entry.path().extension() == ".score")
      names.insert("sound/" + entry.path().stem().string() + ".mp3");
  return names;
}

TEST(SpeechList, HoldsEveryVoiceAndNoEffectOrMusic) {
  const auto speech = lines(fs::path(HIJAIYAH_ASSET_DIR) / engine::sdl::kSpeechList);
  ASSERT_FALSE(speech.empty()) << "no " << engine::sdl::kSpeechList << " in the tree";
  std::ostringstream wrong;
  for (const auto& voices : {tableSounds("voices.tsv"), catalogueVoices()})
    for (const auto& voice : voices)
      if (!speech.count(voice)) wrong << voice << " is speech but not listed\n";
  for (const auto& sounds : {tableSounds("effects.tsv"), music()})
    for (const auto& sound : sounds)
      if (speech.count(sound)) wrong << sound << " is listed as speech\n";
  EXPECT_EQ(wrong.str(), "");
  EXPECT_GT(speech.size(), 300U);
}

}  // namespace
