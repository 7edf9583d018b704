// A catalogue of three volumes for the volume choice and the lessons of later volumes: volume 1
// as lesson_harness.h makes it, and volumes 2 and 3 whose rows are joined words, each item
// speaking voices named after its volume, page and item.
#pragma once

#include <string>
#include <vector>

#include "engine/value.h"
#include "lesson_harness.h"

namespace volume_testing {

inline const std::string kJoiner = "\u200d";

// Item `item` of page `page` of volume `volume` (1-based, above 1) speaks "v2p0i0s1" to
// "v2p0i0s3", then "v2p0i0" as a whole.
inline std::string partName(int volume, int page, int item, int syllable) {
  return "v" + std::to_string(volume) + lesson_testing::syllableName(page, item, syllable);
}
inline std::string wholeName(int volume, int page, int item) {
  return "v" + std::to_string(volume) + lesson_testing::wholeName(page, item);
}

// The pieces of a joined row: ba ta tsa written together, with fathah on volume 2 and kasrah
// on volume 3.
inline std::vector<std::string> joinedPieces(int volume) {
  const std::string vowel = volume == 2 ? "\u064e" : "\u0650";
  return {"\u0628" + vowel + kJoiner, kJoiner + "\u062a" + vowel + kJoiner,
          kJoiner + "\u062b" + vowel};
}

inline engine::ValueMap joinedItem(int volume, int page, int item) {
  engine::ValueVector syllables;
  for (const auto& piece : joinedPieces(volume))
    syllables.push_back(engine::ValueMap{{"image", piece}});
  std::string sound;
  for (int s = 1; s <= 3; ++s) sound += partName(volume, page, item, s) + ",";
  return {{"sound", sound + wholeName(volume, page, item)}, {"sub_content", std::move(syllables)}};
}

// Volume 1 with `pagesOfVolumeOne` pages of six items, then volumes 2 and 3 with `laterPages`
// pages of four joined items; page p of any volume shows the picture "page<p+1>".
inline engine::Value threeVolumes(int pagesOfVolumeOne = 4, int laterPages = 3) {
  engine::ValueVector volumes =
      lesson_testing::catalogueOf(std::vector<int>(static_cast<std::size_t>(pagesOfVolumeOne), 6))
          .asArray();
  for (int volume = 2; volume <= 3; ++volume) {
    engine::ValueVector pages;
    for (int p = 0; p < laterPages; ++p) {
      engine::ValueVector items;
      for (int i = 0; i < 4; ++i) items.push_back(joinedItem(volume, p, i));
      engine::ValueMap variant{{"image_sub", "page" + std::to_string(p + 1)},
                               {"content", std::move(items)}};
      pages.push_back(engine::ValueMap{{"nama_sub", engine::ValueVector{std::move(variant)}}});
    }
    volumes.push_back(engine::ValueMap{{"sub_juz", std::move(pages)}});
  }
  return volumes;
}

inline std::string threeVolumesText() {
  return lesson_testing::plistText(threeVolumes());
}

}  // namespace volume_testing
