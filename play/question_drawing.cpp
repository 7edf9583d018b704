/*
 * Picks the page, variant, items and asked slot of a quiz question, optionally favouring pages by
 * the child's progress. A game goes through openGameCatalogue first: it settles the volume, keeps
 * the pages fit to draw from and fills the page weights when smart practice is on. loadData then
 * takes that catalogue as read-only input and refills the caller's Question. The choices share the
 * director's one random engine, so adding, dropping or reordering a draw changes the ones after
 * it.
 */
#include "play/question_drawing.h"

#include <algorithm>
#include <numeric>

#include "learning/catalogue.h"
#include "learning/open_catalogue.h"
#include "learning/remember.h"
#include "learning/volume_readings.h"
#include "shell/stored_keys.h"

namespace {

// On a sound catalogue every page in range can be drawn and the draw is the page itself; pages
// that break a rule are left out of the draw, so that no draw can fail.
// Weighted pages take one draw over the sum of the weights, each page its share of it.
std::size_t volumeIndex(const GameCatalogue& catalogue) {
  return static_cast<std::size_t>(catalogue.volume - 1);
}

std::size_t drawPage(const GameCatalogue& catalogue, engine::Random& random) {
  const auto& pages = catalogue.pages;
  const auto& weights = catalogue.pageWeights;
  // Without weights the draw is over positions in `pages`; the result is the entry found there, a
  // page index within the volume.
  if (weights.empty())
    return pages.at(
        static_cast<std::size_t>(random.uniform(0, static_cast<int>(pages.size()) - 1)));
  // Walks the weights, taking each off the number until it falls inside a page's share. With
  // weights 1, 3, 2 the range is 0 to 5: a 4 becomes 3, then 0, and stops at the third page. The
  // sum must be at least 1.
  int drawn = random.uniform(0, std::accumulate(weights.begin(), weights.end(), 0) - 1);
  std::size_t page = 0;
  while (drawn >= weights.at(page)) drawn -= weights[page++];
  return pages.at(page);
}

// The readings of every item of the page, each once, as places among `readings`.
std::vector<std::size_t> readingsOfPage(const engine::Value& page,
                                        const mastery::Readings& readings) {
  // Items often share readings, so each is kept once; a repeat would be counted again in the
  // page's weight.
  std::vector<std::size_t> found;
  for (const auto& variant : catalogue::pageVariants(page))
    for (const auto& item : catalogue::variantItems(variant))
      for (const std::size_t reading : mastery::readingsOf(
               readings, remember::itemNameOfSound(catalogue::readGameItem(item).sound)))
        if (std::find(found.begin(), found.end(), reading) == found.end()) found.push_back(reading);
  return found;
}

// The child's progress on the volume, as far as the history can tell it.
mastery::Progress progressOf(engine::Director& director, const mastery::Readings& readings) {
  auto read = mastery::progressFromHistory(director.history(), director.child(), readings);
  if (read) return std::move(read).value();
  director.log().printf("smart practice draws evenly: the answers cannot be read (%s)",
                        read.reason().c_str());
  // An unreadable history does not stop the game: a counter that was given no answers supplies the
  // progress instead.
  return mastery::ProgressCounter(readings).progress();
}

}  // namespace

std::string Question::voiceFile() const {
  // Throws unless loadData has filled at least four voice parts.
  return catalogue::voiceFile(voiceParts.at(3), volume);
}

std::optional<GameCatalogue> openGameCatalogue(engine::Director& director, const GameRow& row) {
  const std::string refusal = std::string(row.draw.name) + " draws no question";
  // A problem above the pages stops every draw; one on a page only keeps that page out.
  auto root = catalogue::readCatalogue(director.assets(), director.log(), refusal);
  if (!root) return std::nullopt;
  const int volume = catalogue::lastStudiedVolume(director.store(), catalogue::volumeCount(*root));
  const auto volumeIndex = static_cast<std::size_t>(volume - 1);
  const auto stopsEveryDraw = [](const catalogue::CatalogueProblem& p) {
    return (p.stops & catalogue::gameReader(0)) && !p.place.page;
  };
  if (!catalogue::volumeOpens(*root, director.log(), refusal, volumeIndex, stopsEveryDraw,
                              {&row.draw, 1}))
    return std::nullopt;
  auto pages = catalogue::drawablePages(*root, row.draw, volumeIndex);
  // drawPage relies on this check: with no pages its range would end at -1.
  if (pages.empty()) {
    director.log().printf("%s: no page of volume %i offers %zu complete items", refusal.c_str(),
                          volume, row.draw.answerCount);
    return std::nullopt;
  }
  // The tree is moved here, so later steps must read it through `catalogue.root`.
  GameCatalogue catalogue{std::move(*root), std::move(pages), {}, volume};
  if (director.store().getBool(keys::kSmartPractice))
    catalogue.pageWeights = smartPageWeights(
        catalogue,
        progressOf(director, catalogue::volumeReadings(catalogue.root, catalogue.volume)));
  return catalogue;
}

std::vector<int> smartPageWeights(const GameCatalogue& catalogue,
                                  const mastery::Progress& progress) {
  std::vector<int> weights;
  const auto& pages = catalogue::volumePages(catalogue.root, volumeIndex(catalogue));
  // Built from the progress itself, so that the places found for a page's readings also index
  // `progress.letters`.
  const mastery::Readings readings{progress.volume, progress.names};
  for (const std::size_t page : catalogue.pages) {
    // Starting at 1 keeps a fully known page in the draw. One reading being learnt and two new
    // ones give 1 + 2 + 1 + 1 = 5.
    int weight = 1;
    for (const std::size_t reading : readingsOfPage(pages.at(page), readings)) {
      const auto state = progress.letters.at(reading).state;
      weight += state == mastery::State::Learning ? 2 : state == mastery::State::New ? 1 : 0;
    }
    weights.push_back(weight);
  }
  return weights;
}

void loadData(const GameCatalogue& catalogue, const GameRow& row, engine::Director& director,
              Question& question, const ItemAgain* again) {
  engine::Log& log = director.log();
  engine::Random& random = director.random();
  const int k = static_cast<int>(row.draw.answerCount);

  // Logs the zero-based index: volume 1 appears as 0.
  log.printf("juz: %i", static_cast<int>(volumeIndex(catalogue)));
  question.volume = catalogue.volume;
  question.page = again ? again->page : drawPage(catalogue, random);
  const auto& page =
      catalogue::volumePages(catalogue.root, volumeIndex(catalogue)).at(question.page);
  const auto& variants = catalogue::pageVariants(page);
  question.variant =
      again ? again->variant
            : static_cast<std::size_t>(random.uniform(0, static_cast<int>(variants.size()) - 1));
  const auto& items = catalogue::variantItems(variants.at(question.variant));
  const int itemCount = static_cast<int>(items.size());
  if (row.logsItemCount) log.printf("jml_content:%i ", itemCount);

  // An item asked again takes its slot first; the other slots fill in order.
  const int againSlot = again ? random.uniform(0, k - 1) : -1;
  question.answers.clear();
  // Draws again until k different items are held, so the variant needs at least k items or the
  // loop never ends. With item 4 asked again in slot 1, slot 0 refuses a 4, slot 1 takes it, and
  // slot 2 refuses both earlier items.
  while (static_cast<int>(question.answers.size()) < k) {
    const bool itsSlot = static_cast<int>(question.answers.size()) == againSlot;
    const int drawn = itsSlot ? again->item : random.uniform(0, itemCount - 1);
    if (std::find(question.answers.begin(), question.answers.end(), drawn) !=
            question.answers.end() ||
        (again && !itsSlot && drawn == again->item))
      continue;
    log.printf("n-%i: %i", static_cast<int>(question.answers.size()), drawn);
    question.answers.push_back(drawn);
  }
  // The repeated item's slot was drawn before the answers; a fresh question draws its slot only
  // now.
  const int slot = again ? againSlot : random.uniform(0, k - 1);

  // The same Question is refilled for each draw, and the loop below only appends.
  question.pictures.clear();
  question.sounds.clear();
  question.voiceParts.clear();
  for (int answer : question.answers) {
    const auto item = catalogue::readGameItem(items.at(static_cast<std::size_t>(answer)));
    question.sounds.push_back(item.sound);
    question.pictures.push_back(item.syllables);
  }
  // The logging reads three slots with `at`, so a row must ask for at least three answers.
  for (std::size_t j = 0; j < 3; ++j) log.printf("url soundAll: %s", question.sounds.at(j).c_str());

  question.questionSlot = slot;
  question.voiceParts = catalogue::voiceParts(question.sounds.at(static_cast<std::size_t>(slot)));
  question.correctItem = question.answers.at(static_cast<std::size_t>(slot));
  log.printf("url sound: %s", question.voiceParts.at(3).c_str());
  for (std::size_t j = 0; j < 3; ++j)
    log.printf("h%zu: %zu", j + 1, question.pictures.at(j).size());
  log.printf("soal: %i jawaban 0: %i jawaban 1: %i jawaban 2: %i", question.correctItem,
             question.answers.at(0), question.answers.at(1), question.answers.at(2));
}
