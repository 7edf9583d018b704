/*
 * Flattens the catalogue's nesting of volume, pages, variants and items into a list of distinct
 * readings, and finds the Arabic to show for each. volumeReadings builds the list; readingTexts
 * walks the same volume again and fills a second list that matches the first index by index.
 * knownShareOfVolume hands the readings to the mastery counting together with the child's history.
 */
#include "learning/volume_readings.h"

#include <algorithm>
#include <string_view>

#include "learning/catalogue.h"
#include "shell/stored_keys.h"

namespace catalogue {

namespace {

// U+200D ZERO WIDTH JOINER, which shapes a piece of a joined word alone in its joined form.
constexpr std::string_view kJoiner = "\u200D";

std::string withoutJoiners(std::string text) {
  // The search resumes at `at` itself, because erasing moves the following text there: two joiners
  // in a row both go.
  for (auto at = text.find(kJoiner); at != std::string::npos; at = text.find(kJoiner, at))
    text.erase(at, kJoiner.size());
  return text;
}

}  // namespace

int volumeCount(const engine::Value& root) {
  return static_cast<int>(root.asArray().size());
}

int lastStudiedVolume(engine::KeyValueStore& store, int volumeCount) {
  // Of 6 volumes, a stored 0 or 7 falls back to the first volume, while 6 stands.
  const int last = store.getInt(keys::kLastStudiedVolume);
  return last >= 1 && last <= volumeCount ? last : engine::kFirstVolume;
}

mastery::Readings volumeReadings(const engine::Value& root, int volume) {
  // Answered before the catalogue is looked at, so the letters come even from an empty one.
  if (volume == engine::kFirstVolume) return mastery::letterReadings();
  mastery::Readings readings{volume, {}};
  if (volume < 1 || volume > volumeCount(root)) return readings;
  const auto& pages = root.at(static_cast<std::size_t>(volume - 1))["sub_juz"].asArray();
  for (const auto& page : pages)
    for (const auto& variant : pageVariants(page))
      for (const auto& item : variantItems(variant)) {
        // The syllables' voices: the whole item's, the fourth part, is no reading of its own.
        auto parts = voiceParts(item["sound"].asString());
        // The minimum keeps a list of fewer than three parts from being padded with empty ones.
        parts.resize(std::min<std::size_t>(parts.size(), 3));
        for (auto& part : parts)
          if (!part.empty() && !readings.indexOf(part)) readings.names.push_back(std::move(part));
      }
  return readings;
}

std::vector<std::string> readingTexts(const engine::Value& root,
                                      const mastery::Readings& readings) {
  std::vector<std::string> texts(readings.names.size());
  if (readings.volume < 1 || readings.volume > volumeCount(root)) return texts;
  const auto& pages = root.at(static_cast<std::size_t>(readings.volume - 1))["sub_juz"].asArray();
  for (const auto& page : pages)
    for (const auto& variant : pageVariants(page))
      for (const auto& item : variantItems(variant)) {
        const auto parts = voiceParts(item["sound"].asString());
        const auto& syllables = item["sub_content"].asArray();
        // An item with four parts but two syllables gives only s = 0 and 1, so neither list is
        // read past its end.
        for (std::size_t s = 0; s < std::min<std::size_t>({parts.size(), syllables.size(), 3});
             ++s) {
          const auto index = readings.indexOf(parts[s]);
          // The first text found wins. A syllable whose text is empty leaves its place open for a
          // later one with the same voice.
          if (!index || !texts[*index].empty()) continue;
          texts[*index] = withoutJoiners(syllables[s]["image"].asString());
        }
      }
  return texts;
}

double knownShareOfVolume(engine::History& history, int child, const engine::Value& root,
                          int volume) {
  const auto read = mastery::progressFromHistory(history, child, volumeReadings(root, volume));
  return read ? mastery::knownShare(read.value()) : 0;
}

}  // namespace catalogue
