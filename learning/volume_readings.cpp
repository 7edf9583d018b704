#include "learning/volume_readings.h"

#include <algorithm>

#include "learning/catalogue.h"

namespace catalogue {

int volumeCount(const engine::Value& root) {
  return static_cast<int>(root.asArray().size());
}

mastery::Readings volumeReadings(const engine::Value& root, int volume) {
  if (volume == engine::kFirstVolume) return mastery::letterReadings();
  mastery::Readings readings{volume, {}};
  if (volume < 1 || volume > volumeCount(root)) return readings;
  const auto& pages = root.at(static_cast<std::size_t>(volume - 1))["sub_juz"].asArray();
  for (const auto& page : pages)
    for (const auto& variant : pageVariants(page))
      for (const auto& item : variantItems(variant)) {
        // The syllables' voices: the whole item's, the fourth part, is no reading of its own.
        auto parts = voiceParts(item["sound"].asString());
        parts.resize(std::min<std::size_t>(parts.size(), 3));
        for (auto& part : parts)
          if (!part.empty() && !readings.indexOf(part)) readings.names.push_back(std::move(part));
      }
  return readings;
}

}  // namespace catalogue
