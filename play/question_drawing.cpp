#include "play/question_drawing.h"

#include <algorithm>

#include "learning/catalogue.h"
#include "learning/open_catalogue.h"

namespace {

// Every game draws from volume 1, the only volume of the app.
constexpr int kVolume = 0;

// On a sound catalogue every page in range can be drawn and the draw is the page itself; pages
// that break a rule are left out of the draw, so that no draw can fail.
std::size_t drawPage(const GameCatalogue& catalogue, engine::Random& random) {
  const auto& pages = catalogue.pages;
  return pages.at(static_cast<std::size_t>(random.uniform(0, static_cast<int>(pages.size()) - 1)));
}

}  // namespace

std::string Question::voiceFile() const {
  return catalogue::voiceFile(voiceParts.at(3));
}

std::optional<GameCatalogue> openGameCatalogue(engine::Director& director, const GameRow& row) {
  const std::string refusal = std::string(row.draw.name) + " draws no question";
  // A problem above the pages stops every draw; one on a page only keeps that page out.
  auto root =
      catalogue::openCatalogue(director.assets(), director.log(), refusal,
                               [](const catalogue::CatalogueProblem& p) {
                                 return (p.stops & catalogue::gameReader(0)) && !p.place.page;
                               },
                               {&row.draw, 1});
  if (!root) return std::nullopt;
  auto pages = catalogue::drawablePages(*root, row.draw);
  if (pages.empty()) {
    director.log().printf("%s: no page of volume 1 offers %zu complete items", refusal.c_str(),
                          row.draw.answerCount);
    return std::nullopt;
  }
  return GameCatalogue{std::move(*root), std::move(pages)};
}

void loadData(const GameCatalogue& catalogue, const GameRow& row, engine::Director& director,
              Question& question) {
  engine::Log& log = director.log();
  engine::Random& random = director.random();
  const int k = static_cast<int>(row.draw.answerCount);

  log.printf("juz: %i", kVolume);
  const auto& page =
      catalogue::volumePages(catalogue.root, kVolume).at(drawPage(catalogue, random));
  const auto& variants = catalogue::pageVariants(page);
  const auto& variant = variants.at(
      static_cast<std::size_t>(random.uniform(0, static_cast<int>(variants.size()) - 1)));
  const auto& items = catalogue::variantItems(variant);
  const int itemCount = static_cast<int>(items.size());
  if (row.logsItemCount) log.printf("jml_content:%i ", itemCount);

  question.answers.clear();
  while (static_cast<int>(question.answers.size()) < k) {
    const int drawn = random.uniform(0, itemCount - 1);
    if (std::find(question.answers.begin(), question.answers.end(), drawn) !=
        question.answers.end())
      continue;
    log.printf("n-%i: %i", static_cast<int>(question.answers.size()), drawn);
    question.answers.push_back(drawn);
  }
  const int slot = random.uniform(0, k - 1);

  question.pictures.clear();
  question.sounds.clear();
  question.voiceParts.clear();
  for (int answer : question.answers) {
    const auto item = catalogue::readGameItem(items.at(static_cast<std::size_t>(answer)));
    question.sounds.push_back(item.sound);
    question.pictures.push_back(item.syllables);
  }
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
