/*
 * Builds asset file names from catalogue strings and reads chapter pages, lessons and game items
 * out of the value tree. The chapter and lesson readers share the helpers that take a page's first
 * variant and its picture name, and copy what they need into plain structs. The games instead walk
 * down by reference, from a volume's pages to a page's variants to a variant's items, and copy
 * only the single item they read.
 */
#include "learning/catalogue.h"

#include "engine/log.h"
#include "shell/converter.h"

namespace catalogue {

namespace {

// A page without "nama_sub" reads as an empty array, so at(0) throws.
const engine::Value& firstVariant(const engine::Value& page) {
  return page["nama_sub"].at(0);
}

// Entry i belongs to page i; one page without a picture name makes the whole list throw.
std::vector<std::string> pagePictures(const engine::ValueVector& pages) {
  std::vector<std::string> pictures;
  pictures.reserve(pages.size());
  for (const auto& page : pages) pictures.push_back(firstVariant(page).at("image_sub").asString());
  return pictures;
}

}  // namespace

std::vector<std::string> voiceParts(const std::string& sound) {
  return Converter::split(sound, ',');
}

std::string voiceFile(const std::string& part) {
  return voiceFile(part, 1);
}

// Volumes count from 1 here but from 0 in the readers' volumeIndex: index 0 goes with sound/juz1/.
std::string voiceFile(const std::string& part, int volume) {
  return "sound/juz" + std::to_string(volume) + "/" + part + ".mp3";
}

std::string pagePictureFile(const std::string& imageSub) {
  return "belajar/" + imageSub + ".png";
}

ChapterPages readChapterPages(const engine::Value& root, std::size_t volumeIndex,
                              engine::Log& log) {
  log.printf("jml juz: %i", static_cast<int>(root.asArray().size()));
  log.printf("juz: %i", static_cast<int>(volumeIndex));
  const engine::Value& pages = root.at(volumeIndex)["sub_juz"];
  // Without this look-up an empty or missing "sub_juz" would give an empty picture list and no
  // exception.
  pages.at(0);  // checked: a volume without pages cannot be shown
  log.printf("jml sub juz: %i", static_cast<int>(pages.asArray().size()));
  return {pagePictures(pages.asArray())};
}

LessonContent readLesson(const engine::Value& root, std::size_t pageIndex, engine::Log& log) {
  LessonContent lesson;
  log.printf("jml juz: %i", static_cast<int>(root.asArray().size()));
  const engine::ValueVector& pages = root.at(0)["sub_juz"].asArray();
  log.printf("jml sub juz: %i index_sub: %i", static_cast<int>(pages.size()), lesson.pageIndex);
  // The page index is checked but "content" is not: a variant without it makes a lesson of no
  // items.
  const engine::ValueVector& items = firstVariant(pages.at(pageIndex))["content"].asArray();
  lesson.pageIndex = static_cast<int>(pageIndex);
  lesson.pageCount = static_cast<int>(pages.size());
  log.printf("jml sub: %i", lesson.pageCount);
  lesson.pagePictures = pagePictures(pages);
  lesson.itemCount = static_cast<int>(items.size());
  // Each pass adds one entry to all four lists, which keeps them aligned. A missing "sound" adds
  // an empty string; a missing syllable or "image" throws, and no partial lesson is returned.
  for (const auto& item : items) {
    log.printf("sebelum sound");
    lesson.itemSounds.push_back(item["sound"].asString());
    log.printf("sesudah sound");
    const engine::Value& syllables = item["sub_content"];
    lesson.syllables1.push_back(syllables.at(0).at("image").asString());
    lesson.syllables2.push_back(syllables.at(1).at("image").asString());
    lesson.syllables3.push_back(syllables.at(2).at("image").asString());
    log.printf("sesudah image");
  }
  log.printf("sub: %i", static_cast<int>(lesson.pagePictures.size()));
  log.printf("h1: %i", static_cast<int>(lesson.syllables1.size()));
  log.printf("h2: %i", static_cast<int>(lesson.syllables2.size()));
  log.printf("h3: %i", static_cast<int>(lesson.syllables3.size()));
  return lesson;
}

// A volume index out of range throws, while a volume without "sub_juz" gives an empty list.
const engine::ValueVector& volumePages(const engine::Value& root, std::size_t volumeIndex) {
  return root.at(volumeIndex)["sub_juz"].asArray();
}

const engine::ValueVector& pageVariants(const engine::Value& page) {
  return page["nama_sub"].asArray();
}

const engine::ValueVector& variantItems(const engine::Value& variant) {
  return variant["content"].asArray();
}

// An item with two syllables throws at at(2), but a syllable without "image" gives an empty name,
// where readLesson would throw.
GameItem readGameItem(const engine::Value& item) {
  const engine::Value& syllables = item["sub_content"];
  return {item["sound"].asString(),
          {syllables.at(0)["image"].asString(), syllables.at(1)["image"].asString(),
           syllables.at(2)["image"].asString()}};
}

}  // namespace catalogue
