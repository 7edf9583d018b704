/*
 * Walks a catalogue tree from volumes through pages and variants to items and collects a problem
 * for each broken rule, carrying the place and a bit mask of the readers it stops. The mask is
 * widest at the top and is worked out again for each page and variant, because games and lessons
 * read different parts. lessonCanOpen() and drawablePages() hold no rules on the contents
 * themselves: they run the whole validation and filter its problems by mask and place. The search
 * for missing files is a separate walk with its own state and reports problems that stop nobody.
 */
#include "learning/catalogue_validator.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/assets.h"
#include "learning/catalogue.h"

namespace catalogue {

namespace {

using engine::Value;
using Type = engine::Value::Type;

// The readers stopped by a problem above the pages. kLessonOfPage is left out because such a
// problem has no page to compare, and kEveryLesson already covers every lesson.
constexpr unsigned kLearningReaders = kChapterSelection | kEveryLesson;

constexpr std::size_t kLessonItemsNeeded = 1;
// Also the number of parts per item that MissingFileFinder looks up, so raising it widens both
// checks.
constexpr std::size_t kVoicePartsNeeded = 4;  // three syllables and the whole item
constexpr std::size_t kSyllablesNeeded = 3;

const char* describe(Type type) {
  switch (type) {
    case Type::Null:
      return "nothing";
    case Type::Boolean:
      return "a boolean";
    case Type::Integer:
      return "an integer";
    case Type::Real:
      return "a real";
    case Type::String:
      return "a string";
    case Type::Array:
      return "an array";
    case Type::Dictionary:
      return "a dictionary";
  }
  return "unknown";
}

// Only 1 takes the singular: "0 pages", "1 page", "2 pages".
std::string counted(std::size_t n, const std::string& noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// "three" for 3: how a content author reads the number of pages a game leaves out.
std::string inWords(std::size_t n) {
  static const char* const words[] = {"zero", "one", "two",   "three", "four",
                                      "five", "six", "seven", "eight", "nine"};
  // The table ends at nine, so 10 comes out as "10".
  return n < std::size(words) ? words[n] : std::to_string(n);
}

// Both callers reach this only after returning early on a problem that spoils the root or this
// volume, so the lookup meets a checked "sub_juz" array. An index past the last volume raises no
// problem at all and is caught here: it counts as 0 pages.
std::size_t pageCountOf(const Value& root, std::size_t volumeIndex) {
  const auto& volumes = root.asArray();
  return volumeIndex < volumes.size() ? volumes[volumeIndex]["sub_juz"].asArray().size() : 0;
}

// Whether a problem lies in volume `volumeIndex` or above every volume.
bool concerns(const CatalogueProblem& problem, std::size_t volumeIndex) {
  // A problem without a volume sits at the root and so concerns every volume.
  return !problem.place.volume || *problem.place.volume == volumeIndex;
}

// Made for a single run: run() moves the collected problems out. It keeps only a view of the
// rules, so the array behind `games` must outlive it.
class Validator {
 public:
  explicit Validator(std::span<const DrawRule> games) : games_(games) {
    // Two games take the bits 1 << 3 and 1 << 4, so everyGame_ becomes 8 | 16 = 24.
    for (std::size_t g = 0; g < games_.size(); ++g) everyGame_ |= gameReader(g);
  }

  std::vector<CatalogueProblem> run(const Value& root) {
    if (root.type() != Type::Array) {
      report({},
             std::string("the root is ") + describe(root.type()) + ", needs an array of volumes",
             everyReader());
    } else if (root.asArray().empty()) {
      report({}, "the root holds no volume, needs volume 1", everyReader());
    } else {
      for (std::size_t v = 0; v < root.asArray().size(); ++v)
        checkVolume(root.asArray()[v], {.volume = v});
    }
    return std::move(problems_);
  }

 private:
  unsigned everyReader() const { return kLearningReaders | everyGame_; }

  // The games that can draw page `page` of a volume of `pageCount` pages.
  unsigned gamesDrawing(std::size_t page, std::size_t pageCount) const {
    // With 10 pages and 3 left out, page 6 counts (6 + 3 < 10) and page 7 does not. The sum stands
    // on the left because pageCount - pagesLeftOut would wrap around in a volume shorter than what
    // the game leaves out.
    unsigned games = 0;
    for (std::size_t g = 0; g < games_.size(); ++g) {
      if (page + games_[g].pagesLeftOut < pageCount) games |= gameReader(g);
    }
    return games;
  }

  void report(const CataloguePlace& place, std::string text, unsigned stops) {
    problems_.push_back({place, std::move(text), stops});
  }

  // `what` goes straight in front of the message and must end in a space: "syllable 2 " gives
  // "syllable 2 is a string, needs a dictionary".
  bool isDictionary(const Value& value, const CataloguePlace& place, unsigned stops,
                    const std::string& what = "") {
    if (value.type() == Type::Dictionary) return true;
    report(place, what + "is " + describe(value.type()) + ", needs a dictionary", stops);
    return false;
  }

  // The value under `key` when it is there with the right type; otherwise reports and gives
  // nullptr.
  const Value* field(const Value& dict, const std::string& key, Type type,
                     const CataloguePlace& place, unsigned stops, const std::string& what = "") {
    // `dict` must already have passed isDictionary(), as it has in every caller. find() tells an
    // absent key from one of the wrong type, which get different messages. The pointer returned
    // leads into the tree itself and is good only as long as the tree stays unchanged.
    auto it = dict.asDict().find(key);
    if (it == dict.asDict().end()) {
      report(place, what + "has no \"" + key + "\"", stops);
      return nullptr;
    }
    // The type must match exactly: an integer where a string is needed is reported, not converted.
    if (it->second.type() != type) {
      report(
          place,
          what + "\"" + key + "\" is " + describe(it->second.type()) + ", needs " + describe(type),
          stops);
      return nullptr;
    }
    return &it->second;
  }

  // A volume that is no dictionary or has no page array ends here with one problem, since nothing
  // below it can be reached.
  void checkVolume(const Value& volume, const CataloguePlace& place) {
    if (!isDictionary(volume, place, everyReader())) return;
    const Value* pages = field(volume, "sub_juz", Type::Array, place, everyReader());
    if (!pages) return;
    std::size_t pageCount = pages->asArray().size();
    bool emptyReported = false;
    for (std::size_t g = 0; g < games_.size(); ++g) {
      // A game that leaves out the last pages needs one page more than it leaves out.
      const std::size_t needed = games_[g].pagesLeftOut + 1;
      // A game that leaves out nothing is passed over even when the volume is empty; the check
      // after the loop covers that case.
      if (games_[g].pagesLeftOut == 0 || pageCount >= needed) continue;
      report(place,
             "has " + counted(pageCount, "page") + ", needs " + std::to_string(needed) + ": " +
                 games_[g].name + " draws only from the pages before the last " +
                 inWords(games_[g].pagesLeftOut),
             pageCount == 0 ? everyReader() : gameReader(g));
      // Keeps an empty volume from being reported once more after the loop when a game's message
      // has already said it has 0 pages.
      emptyReported = emptyReported || pageCount == 0;
    }
    if (pageCount == 0 && !emptyReported) report(place, "has 0 pages, needs 1", everyReader());
    for (std::size_t p = 0; p < pageCount; ++p) {
      CataloguePlace pagePlace = place;
      pagePlace.page = p;
      // The games are worked out page by page, so a fault on one of the last pages does not count
      // against a game that leaves that page out.
      checkPage(pages->asArray()[p], pagePlace, gamesDrawing(p, pageCount));
    }
  }

  void checkPage(const Value& page, const CataloguePlace& place, unsigned games) {
    // Chapter selection and every lesson read the picture of every page.
    const unsigned readers = kChapterSelection | kEveryLesson | games;
    if (!isDictionary(page, place, readers)) return;
    const Value* variants = field(page, "nama_sub", Type::Array, place, readers);
    if (!variants) return;
    // The loop below would pass over an empty array without a word, so it needs its own report.
    if (variants->asArray().empty()) {
      report(place, "\"nama_sub\" is empty, needs at least 1 variant", readers);
      return;
    }
    for (std::size_t v = 0; v < variants->asArray().size(); ++v) {
      CataloguePlace variantPlace = place;
      variantPlace.variant = v;
      checkVariant(variants->asArray()[v], variantPlace, games);
    }
  }

  // Variants after the first matter to the games alone. Where no game draws the page, a problem in
  // one is still reported but with `stops` 0, so it shows in the list and blocks nothing.
  void checkVariant(const Value& variant, const CataloguePlace& place, unsigned games) {
    const bool first = place.variant == 0;  // the only one the lesson and chapter selection read
    const unsigned contentReaders = (first ? unsigned{kLessonOfPage} : 0u) | games;
    // A variant that is no dictionary takes its picture with it, so a broken first variant stops
    // chapter selection and every lesson. Broken content, below, stops only the lesson of this
    // page and the games.
    if (!isDictionary(variant, place, (first ? kChapterSelection | kEveryLesson : 0u) | games)) {
      return;
    }
    // The result is not needed: a missing picture name does not keep the content from being
    // checked, so one pass finds both. The games are not among the stopped readers here.
    if (first) field(variant, "image_sub", Type::String, place, kChapterSelection | kEveryLesson);
    const Value* items = field(variant, "content", Type::Array, place, contentReaders);
    if (!items) return;
    checkItemCount(items->asArray().size(), place, first, games);
    for (std::size_t i = 0; i < items->asArray().size(); ++i) {
      CataloguePlace itemPlace = place;
      itemPlace.item = i;
      checkItem(items->asArray()[i], itemPlace, contentReaders);
    }
  }

  // One message for every reader that needs more items than the variant has, grouped by need:
  // "content has 2 items, needs 3 for Play1 and Play2, 6 for Play4".
  void checkItemCount(std::size_t count, const CataloguePlace& place, bool first, unsigned games) {
    struct Need {
      std::size_t items;
      std::vector<std::string> readers;
    };
    std::vector<Need> needs;
    unsigned stops = 0;
    // Compares with the last group only, so readers with the same need share a group when they
    // come one after another, the lesson first and then the games in their given order. `stops`
    // gathers just the readers that fall short.
    auto add = [&](std::size_t items, const std::string& reader, unsigned bit) {
      if (count >= items) return;
      stops |= bit;
      if (needs.empty() || needs.back().items != items) needs.push_back({items, {}});
      needs.back().readers.push_back(reader);
    };
    if (first) add(kLessonItemsNeeded, "the lesson", kLessonOfPage);
    for (std::size_t g = 0; g < games_.size(); ++g) {
      // A game that cannot draw this page has no say in how many items it holds.
      if (games & gameReader(g)) add(games_[g].answerCount, games_[g].name, gameReader(g));
    }
    if (needs.empty()) return;
    std::string text = "content has " + counted(count, "item") + ", needs ";
    for (std::size_t n = 0; n < needs.size(); ++n) {
      if (n > 0) text += ", ";
      text += std::to_string(needs[n].items) + " for ";
      const auto& readers = needs[n].readers;
      for (std::size_t r = 0; r < readers.size(); ++r) {
        // Three readers come out as "A, B and C", two as "A and B".
        if (r > 0) text += r + 1 == readers.size() ? " and " : ", ";
        text += readers[r];
      }
    }
    report(place, text, stops);
  }

  void checkItem(const Value& item, const CataloguePlace& place, unsigned readers) {
    if (!isDictionary(item, place, readers)) return;
    if (const Value* sound = field(item, "sound", Type::String, place, readers)) {
      std::size_t parts = voiceParts(sound->asString()).size();
      // More than four parts are accepted; only too few break the rule.
      if (parts < kVoicePartsNeeded) {
        report(place,
               "sound \"" + sound->asString() + "\" has " + counted(parts, "voice part") +
                   ", needs " + std::to_string(kVoicePartsNeeded),
               readers);
      }
    }
    // Reached even when the sound is broken, so an item can report faults in both its voice and
    // its syllables.
    const Value* syllables = field(item, "sub_content", Type::Array, place, readers);
    if (!syllables) return;
    const auto& entries = syllables->asArray();
    if (entries.size() < kSyllablesNeeded) {
      report(place,
             "sub_content has " + counted(entries.size(), "syllable") + ", needs " +
                 std::to_string(kSyllablesNeeded),
             readers);
    }
    // min() keeps the loop inside a short list: with 2 entries both are still checked, after the
    // report that 3 are needed. Entries after the third are not looked at.
    for (std::size_t s = 0; s < std::min(entries.size(), kSyllablesNeeded); ++s) {
      // CataloguePlace has no level below the item, so the syllable's number, counted from 1, goes
      // into the text.
      const std::string what = "syllable " + std::to_string(s + 1) + " ";
      if (isDictionary(entries[s], place, readers, what)) {
        field(entries[s], "image", Type::String, place, readers, what);
      }
    }
  }

  std::span<const DrawRule> games_;
  // The bits of all the rules in games_ together, for problems that sit above the pages.
  unsigned everyGame_ = 0;
  std::vector<CatalogueProblem> problems_;
};

// Walks the parts of the tree that name files, skipping whatever breaks a rule.
class MissingFileFinder {
 public:
  explicit MissingFileFinder(const engine::Assets& assets) : assets_(assets) {}

  // Unlike Validator, this walk makes almost no type checks on the way down, so skipping broken
  // parts rests on what Value's lookups give for an absent key or another type.
  std::vector<CatalogueProblem> run(const Value& root) {
    const auto& volumes = root.asArray();
    for (std::size_t v = 0; v < volumes.size(); ++v) findInVolume(volumes[v], v);
    return std::move(problems_);
  }

 private:
  void findInVolume(const Value& volume, std::size_t volumeIndex) {
    const auto& pages = volume["sub_juz"].asArray();
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const auto& variants = pages[p]["nama_sub"].asArray();
      for (std::size_t v = 0; v < variants.size(); ++v) {
        CataloguePlace place{.volume = volumeIndex, .page = p, .variant = v};
        const Value& picture = variants[v]["image_sub"];
        // Later variants' pictures are not looked up. The type is checked first because a file
        // name can only be built from a string.
        if (v == 0 && picture.type() == Type::String) {
          need(pagePictureFile(picture.asString()), "picture", place);
        }
        const auto& items = variants[v]["content"].asArray();
        for (std::size_t i = 0; i < items.size(); ++i) {
          // Set only after the picture has been handled, so a missing picture is placed at the
          // variant and a missing voice file at its item.
          place.item = i;
          const auto parts = voiceParts(items[i]["sound"].asString());
          for (std::size_t k = 0; k < std::min(parts.size(), kVoicePartsNeeded); ++k) {
            // Voice folders are numbered from 1, the tree from 0.
            need(voiceFile(parts[k], static_cast<int>(volumeIndex) + 1), "voice file", place);
          }
        }
      }
    }
  }

  void need(const std::string& file, const std::string& kind, const CataloguePlace& place) {
    // insert() gives false in `second` for a name met before, so a repeated file is neither looked
    // up nor reported again, whether or not it exists.
    if (!checked_.insert(file).second || assets_.exists(file)) return;
    // A missing picture draws an empty node and a missing sound plays nothing: no reader stops.
    problems_.push_back({place, kind + " " + file + " is missing", 0});
  }

  const engine::Assets& assets_;
  // Names already looked up, found or missing, over all volumes of the run.
  std::set<std::string> checked_;
  std::vector<CatalogueProblem> problems_;
};

}  // namespace

// Volume 0 and page 2 give "volume 1, page 3: " before the text; a problem of the root has no
// place and is the bare text.
std::string CatalogueProblem::format() const {
  std::string where;
  auto add = [&](const char* level, const std::optional<std::size_t>& index) {
    if (!index) return;
    if (!where.empty()) where += ", ";
    where += std::string(level) + " " + std::to_string(*index + 1);
  };
  add("volume", place.volume);
  add("page", place.page);
  add("variant", place.variant);
  add("item", place.item);
  return where.empty() ? text : where + ": " + text;
}

std::vector<CatalogueProblem> validateCatalogue(const Value& root,
                                                std::span<const DrawRule> games) {
  return Validator(games).run(root);
}

// Validates without games, so only the learning readers' bits can be set. The whole tree is
// checked on every call.
bool lessonCanOpen(const Value& root, std::size_t pageIndex, std::size_t volumeIndex) {
  for (const auto& problem : validateCatalogue(root)) {
    if (!concerns(problem, volumeIndex)) continue;
    // A missing picture name on page 5 therefore closes the lesson of page 0 too, while too few
    // items on page 5 close only the lesson of page 5.
    if (problem.stops & kEveryLesson) return false;
    if ((problem.stops & kLessonOfPage) && problem.place.page == pageIndex) return false;
  }
  // A page or volume past the end breaks no rule, so the range has to be checked separately.
  return pageIndex < pageCountOf(root, volumeIndex);
}

std::vector<std::size_t> drawablePages(const Value& root, const DrawRule& game,
                                       std::size_t volumeIndex) {
  std::set<std::size_t> broken;
  // The game is the only rule given, so its bit is always gameReader(0), whatever its place in a
  // longer list.
  for (const auto& problem : validateCatalogue(root, {&game, 1})) {
    if (!(problem.stops & gameReader(0)) || !concerns(problem, volumeIndex)) continue;
    // A problem above the pages leaves nothing to draw from.
    if (!problem.place.page) return {};
    broken.insert(*problem.place.page);
  }
  std::vector<std::size_t> pages;
  const std::size_t pageCount = pageCountOf(root, volumeIndex);
  // The same bound as in gamesDrawing(): 10 pages with 3 left out and page 2 broken give 0, 1, 3,
  // 4, 5, 6.
  for (std::size_t p = 0; p + game.pagesLeftOut < pageCount; ++p) {
    if (!broken.contains(p)) pages.push_back(p);
  }
  return pages;
}

std::vector<CatalogueProblem> findMissingFiles(const Value& root, const engine::Assets& assets) {
  return MissingFileFinder(assets).run(root);
}

}  // namespace catalogue
