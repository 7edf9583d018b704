// Checks a catalogue tree against every rule its readers rely on, before any screen reads it.
// Only volume 1 (root entry 0) is checked: no screen reads another.
//
// Places are written 1-based ("volume 1, page 3, variant 1, item 2"), as a content author
// counts them; the indices stored in CataloguePlace are 0-based like the tree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"

namespace engine {
class Assets;
}

namespace catalogue {

// Where a broken rule sits; levels below the problem are empty.
struct CataloguePlace {
  std::optional<std::size_t> volume = std::nullopt;
  std::optional<std::size_t> page = std::nullopt;
  std::optional<std::size_t> variant = std::nullopt;
  std::optional<std::size_t> item = std::nullopt;
  friend bool operator==(const CataloguePlace&, const CataloguePlace&) = default;
};

// The readers a broken rule stops. A game is stopped only when it draws the problem's page, or
// on every draw when the problem sits above the pages.
enum Reader : unsigned {
  kChapterSelection = 1u << 0,
  kEveryLesson = 1u << 1,   // the lesson of any page (all of them read every page's picture)
  kLessonOfPage = 1u << 2,  // the lesson of the problem's page
  kPlay1 = 1u << 3,
  kPlay2 = 1u << 4,
  kPlay3 = 1u << 5,
  kPlay4 = 1u << 6,
};

struct CatalogueProblem {
  CataloguePlace place;
  std::string text;
  unsigned stops = 0;  // Reader bits
  // "volume 1, page 3, variant 1, item 2: sound has 3 voice parts, needs 4".
  std::string format() const;
};

// What a game draws: K distinct items of one variant of a page among the first
// (page count - pagesLeftOut) pages of volume 1.
enum class Game { kPlay1, kPlay2, kPlay3, kPlay4 };
struct GameDraw {
  const char* name;
  std::size_t answerCount;
  std::size_t pagesLeftOut;
  Reader reader;
};
const GameDraw& gameDraw(Game game);

// Every broken rule, in tree order; empty when the catalogue is sound.
std::vector<CatalogueProblem> validateCatalogue(const engine::Value& root);

// Whether the lesson of page `pageIndex` (0-based) reads the catalogue cleanly.
bool lessonCanOpen(const engine::Value& root, std::size_t pageIndex);
// The pages (0-based, ascending) that `game` can draw from without failing.
std::vector<std::size_t> drawablePages(const engine::Value& root, Game game);

// Page pictures (variant 0 of every page) and voice files (parts 0 to 3 of every item) that
// are not among the assets. Each missing file is reported once, at the first place naming it;
// parts of the tree that break a rule are skipped, validateCatalogue reports them.
std::vector<CatalogueProblem> findMissingFiles(const engine::Value& root,
                                               const engine::Assets& assets);

}  // namespace catalogue
