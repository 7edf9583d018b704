// A catalogue of three volumes for tests that play a later volume: the shipped volume 1, then
// a volume of long fathah (baa) and one of kasrah (bi, bii), each a few pages of items drawn
// from a handful of readings, every reading with a voice of its own in its volume's folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct FixtureReading {
  const char* name;    // its voice, sound/juz<volume>/<name>.mp3
  const char* arabic;  // as the item shows it
};

struct FixtureVolume {
  std::vector<FixtureReading> readings;  // in teaching order: the pages use them in this order
};

inline const std::vector<FixtureVolume>& laterFixtureVolumes() {
  static const std::vector<FixtureVolume> volumes = {
      {{{"baa", "بَا"},
        {"taa", "تَا"},
        {"tsaa", "ثَا"},
        {"jaa", "جَا"},
        {"ba", "بَ"},
        {"ta", "تَ"},
        {"haa", "حَا"},
        {"khoo", "خَا"}}},
      {{{"bi", "بِ"},
        {"bii", "بِي"},
        {"ti", "تِ"},
        {"tii", "تِي"},
        {"tsi", "ثِ"},
        {"tsii", "ثِي"},
        {"ji", "جِ"},
        {"jii", "جِي"}}},
  };
  return volumes;
}

// Pages of a later volume: page p teaches readings 0 to p + 5 and asks 6 items of them, item i
// reading (i, i + 1, i + 2) of those, so that every page offers six different items.
inline constexpr int kFixturePages = 5;
inline constexpr int kFixtureItems = 6;

inline std::vector<std::vector<std::vector<FixtureReading>>> fixtureItems(
    const FixtureVolume& volume) {
  std::vector<std::vector<std::vector<FixtureReading>>> pages;
  for (int p = 0; p < kFixturePages; ++p) {
    const int known = std::min<int>(p + 6, static_cast<int>(volume.readings.size()));
    std::vector<std::vector<FixtureReading>> items;
    for (int i = 0; i < kFixtureItems; ++i) {
      std::vector<FixtureReading> item;
      for (int s = 0; s < 3; ++s)
        item.push_back(volume.readings[static_cast<std::size_t>((i + s) % known)]);
      items.push_back(item);
    }
    pages.push_back(items);
  }
  return pages;
}

inline std::string fixtureVolumePlist(const FixtureVolume& volume) {
  std::string out = "<dict><key>sub_juz</key><array>";
  for (const auto& page : fixtureItems(volume)) {
    out += "<dict><key>nama_sub</key><array><dict><key>content</key><array>";
    for (const auto& item : page) {
      const std::string whole = std::string(item[0].name) + "-" + item[1].name + "-" + item[2].name;
      out += "<dict><key>sound</key><string>" + std::string(item[0].name) + "," + item[1].name +
             "," + item[2].name + "," + whole + "</string><key>sub_content</key><array>";
      for (const auto& syllable : item)
        out += "<dict><key>image</key><string>" + std::string(syllable.arabic) + "</string></dict>";
      out += "</array></dict>";
    }
    out += "</array><key>image_sub</key><string>a-ba</string></dict></array></dict>";
  }
  return out + "</array></dict>";
}

// Every voice a later volume's items name: each reading and each whole item, once.
inline std::vector<std::string> fixtureVoices(const FixtureVolume& volume) {
  std::vector<std::string> voices;
  for (const auto& page : fixtureItems(volume))
    for (const auto& item : page) {
      const std::string whole = std::string(item[0].name) + "-" + item[1].name + "-" + item[2].name;
      for (const std::string& name :
           {std::string(item[0].name), std::string(item[1].name), std::string(item[2].name), whole})
        if (std::find(voices.begin(), voices.end(), name) == voices.end()) voices.push_back(name);
    }
  return voices;
}

// The shipped catalogue's first volume alone, still open for more volumes after it: the
// catalogue writer puts each volume's dictionary one tab in, closed on a line of its own.
inline std::string shippedFirstVolume(const std::string& shipped) {
  const std::string close = "\n\t</dict>\n";
  return shipped.substr(0, shipped.find(close) + close.size());
}

inline std::string closedCatalogue(const std::string& volumes) {
  return volumes + "</array>\n</plist>\n";
}

// The shipped volume 1 alone, as a catalogue of one volume.
inline std::string oneVolumeCatalogue(const std::string& shipped) {
  return closedCatalogue(shippedFirstVolume(shipped));
}

// The shipped volume 1, then the two small later volumes.
inline std::string threeVolumeCatalogue(const std::string& shipped) {
  std::string text = shippedFirstVolume(shipped);
  for (const auto& volume : laterFixtureVolumes()) text += fixtureVolumePlist(volume);
  return closedCatalogue(text);
}

// A copy of the asset tree at `from` in `into`, its catalogue of three volumes, each later
// reading and item voiced (by a copy of one of volume 1's voices).
inline void writeThreeVolumeTree(const std::filesystem::path& from,
                                 const std::filesystem::path& into) {
  namespace fs = std::filesystem;
  fs::copy(from, into, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  std::ifstream shipped(from / "data.plist");
  std::stringstream text;
  text << shipped.rdbuf();
  fs::remove(into / "data.plist");
  std::ofstream(into / "data.plist") << threeVolumeCatalogue(text.str());
  for (std::size_t v = 0; v < laterFixtureVolumes().size(); ++v) {
    const fs::path folder = into / "sound" / ("juz" + std::to_string(v + 2));
    fs::create_directories(folder);
    for (const auto& name : fixtureVoices(laterFixtureVolumes()[v]))
      fs::copy_file(from / "sound" / "juz1" / "ba.mp3", folder / (name + ".mp3"),
                    fs::copy_options::overwrite_existing);
  }
}

}  // namespace testing_support
