// The content catalogue "data.plist": the file-name rules built on its strings and what each
// screen takes from its tree (root array -> volume {"sub_juz"} -> page {"nama_sub"} ->
// variant {"image_sub", "content"} -> item {"sound", "sub_content"} -> syllable {"image"}).
//
// The readers check no content rule: checked look-ups (engine::Value::at) throw
// std::out_of_range, unchecked ones (operator[]) give an empty value. Which look-ups are
// checked is part of each reader's contract; catalogue_validator.h says in advance whether a
// tree will read cleanly.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/value.h"

namespace engine {
class Log;
}

namespace catalogue {

inline constexpr char kFileName[] = "data.plist";

// An item's "sound" string cut at every comma, nothing trimmed, empty names kept. Parts 0 to 2
// speak syllables 0 to 2, part 3 the whole item; later parts are never used.
std::vector<std::string> voiceParts(const std::string& sound);
// "sound/juz1/" + part + ".mp3": volume 1's voices.
std::string voiceFile(const std::string& part);
// "sound/juz<volume>/" + part + ".mp3": each volume's voices in a folder of its own.
std::string voiceFile(const std::string& part, int volume);
// "belajar/" + image_sub + ".png".
std::string pagePictureFile(const std::string& imageSub);

// Chapter selection: the "image_sub" of variant 0 of every page of root[volumeIndex].
struct ChapterPages {
  std::vector<std::string> pagePictures;
};
// Logs "jml juz: %i", "juz: %i", "jml sub juz: %i". Checked: the volume index, entry 0 of
// "sub_juz" (the volume must have a page), entry 0 of every "nama_sub", every "image_sub".
ChapterPages readChapterPages(const engine::Value& root, std::size_t volumeIndex, engine::Log& log);

// The lesson: one page of root[0] and the picture names of all its pages. Position i of the
// three syllable lists and of the sound list belongs to item i.
struct LessonContent {
  int pageIndex = 0;
  int pageCount = 0;
  int itemCount = 0;
  std::vector<std::string> pagePictures;
  std::vector<std::string> syllables1;
  std::vector<std::string> syllables2;
  std::vector<std::string> syllables3;
  std::vector<std::string> itemSounds;
};
// Logs the lesson loader's lines ("jml juz: %i", "jml sub juz: %i index_sub: %i", "jml sub: %i",
// "sebelum sound" / "sesudah sound" / "sesudah image" per item, then "sub: %i", "h1: %i",
// "h2: %i", "h3: %i"). Checked: the page index, entry 0 of every "nama_sub", every "image_sub",
// syllable entries 0 to 2 and their "image".
LessonContent readLesson(const engine::Value& root, std::size_t pageIndex, engine::Log& log);

// The games' walk, all keys unchecked: pages of a volume, variants of a page, items of a
// variant. The games index these lists with at().
const engine::ValueVector& volumePages(const engine::Value& root, std::size_t volumeIndex);
const engine::ValueVector& pageVariants(const engine::Value& page);
const engine::ValueVector& variantItems(const engine::Value& variant);

// What a game shows and plays of one item; syllable entries 0 to 2 are checked, their "image"
// is not.
struct GameItem {
  std::string sound;
  std::array<std::string, 3> syllables;
};
GameItem readGameItem(const engine::Value& item);

}  // namespace catalogue
