// Checks a catalogue tree against every rule its readers rely on, before any screen reads it.
// Every volume (root entry) is checked by the same rules.
//
// Places are written 1-based ("volume 1, page 3, variant 1, item 2"), as a content author
// counts them; the indices stored in CataloguePlace are 0-based like the tree.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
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

// What a game draws: K distinct items of one variant of a page among the first
// (page count - pagesLeftOut) pages of a volume. The games give their rules; the checks here
// know no game by name.
struct DrawRule {
  const char* name = nullptr;  // as messages name the game: "Play3"
  std::size_t answerCount;
  std::size_t pagesLeftOut;
};

// The readers a broken rule stops. A game is stopped only when it draws the problem's page, or
// on every draw when the problem sits above the pages.
enum Reader : unsigned {
  kChapterSelection = 1u << 0,
  kEveryLesson = 1u << 1,   // the lesson of any page (all of them read every page's picture)
  kLessonOfPage = 1u << 2,  // the lesson of the problem's page
};
// The reader bit of the game whose rule stands at `index` among the rules given to a check.
constexpr unsigned gameReader(std::size_t index) {
  return 1u << (3 + index);
}

struct CatalogueProblem {
  CataloguePlace place;
  std::string text;
  unsigned stops = 0;  // Reader bits and gameReader bits
  // "volume 1, page 3, variant 1, item 2: sound has 3 voice parts, needs 4".
  std::string format() const;
};

// Every broken rule, in tree order; empty when the catalogue is sound.
// With `games`, also every rule that stops one of those games from drawing.
std::vector<CatalogueProblem> validateCatalogue(const engine::Value& root,
                                                std::span<const DrawRule> games = {});

// Whether the lesson of page `pageIndex` (0-based) of volume `volumeIndex` reads the catalogue
// cleanly; a problem in another volume does not stop it.
bool lessonCanOpen(const engine::Value& root, std::size_t pageIndex, std::size_t volumeIndex = 0);
// The pages (0-based, ascending) of volume `volumeIndex` that a game drawing by `game` can draw
// from without failing.
std::vector<std::size_t> drawablePages(const engine::Value& root, const DrawRule& game,
                                       std::size_t volumeIndex = 0);

// Page pictures (variant 0 of every page) and voice files (parts 0 to 3 of every item, in the
// folder of the item's volume) that are not among the assets, over every volume. Each missing
// file is reported once, at the first place naming it; parts of the tree that break a rule are
// skipped, validateCatalogue reports them.
std::vector<CatalogueProblem> findMissingFiles(const engine::Value& root,
                                               const engine::Assets& assets);

}  // namespace catalogue
