#include "play/game_registry.h"

#include <array>
#include <string_view>

#include "play/play1.h"
#include "play/play2.h"
#include "play/play3.h"
#include "play/play4.h"
#include "shell/navigation.h"
#include "shell/stored_keys.h"

namespace {

// A scene of `Game` for its row: the catalogue read once for the row's draw rule, then the
// game built on it.
template <class Game>
engine::ScenePtr openGame(engine::Director& director, const GameRow& row) {
  auto catalogue = openGameCatalogue(director, row);
  if (!catalogue) return nullptr;
  return Screen::sceneWith<Game>(director, row, std::move(*catalogue));
}

// A row of `Game`: the class gives how its scene is built and how many answers it reads, and
// the draw rule takes the game's name for the catalogue check's messages.
template <class Game>
constexpr GameRow gameOf(GameRow row) {
  row.open = &openGame<Game>;
  row.answersRead = Game::kAnswersRead;
  row.draw.name = row.name;
  return row;
}

constexpr ScoreLabelStyle kPoetsenLabel{"fonts/PoetsenOne-Regular.otf", 60, false, 415, 350};
constexpr ScoreLabelStyle kDoctorSoosLabel{"fonts/Doctor Soos Bold 2.1.ttf", 70, true, 60, 360};
constexpr GameBackKeys kBackKeysHandled{.backspaceToo = true, .marksKeyHandled = true};

// clang-format off
constexpr GameRow kRows[] = {
    gameOf<Play1>({
        .number = 1, .name = "Play1", .analyticsTitle = "[PLAY] Tepat Cepat",
        .box = {"stage/bermain1.png", true},
        .draw = {.answerCount = 3, .pagesLeftOut = 0},
        .logsItemCount = false,
        .score = {1, 1, {10, 80, 150}}, .scoreLabel = kPoetsenLabel,
        .clickSound = kClickSound, .back = {},
    }),
    gameOf<Play2>({
        .number = 2, .name = "Play2", .analyticsTitle = "[PLAY] Balon Udara",
        .box = {"stage/bermain2.png", true},
        .draw = {.answerCount = 3, .pagesLeftOut = 0},
        .logsItemCount = false,
        // Its score is the right answers; the stars and the panel go by ten times that.
        .score = {10, 10, {1, 80, 150}}, .scoreLabel = kDoctorSoosLabel,
        .clickSound = kClickSound, .back = kBackKeysHandled,
    }),
    gameOf<Play3>({
        .number = 3, .name = "Play3", .analyticsTitle = "[PLAY] Gelembung Udara",
        .box = {"stage/bermain3.png", true},
        // It draws only from the pages before the last three.
        .draw = {.answerCount = 6, .pagesLeftOut = 3},
        .logsItemCount = true,
        // It counts its right pops: its stars go by the count, its panel shows ten times it.
        .score = {1, 10, {1, 8, 15}}, .scoreLabel = kDoctorSoosLabel,
        .clickSound = kClickSound, .back = kBackKeysHandled,
    }),
    gameOf<Play4>({
        .number = 4, .name = "Play4", .analyticsTitle = "[PLAY] Pecah Gelembung",
        // The bubble grid is drawn on the selection but cannot be chosen there.
        .box = {"stage/bermain4.png", false},
        .draw = {.answerCount = 6, .pagesLeftOut = 0},
        .logsItemCount = false,
        .score = {1, 1, {10, 50, 100}}, .scoreLabel = kDoctorSoosLabel,
        // It presses its back control for the Back key too.
        .clickSound = "sound/touch.mp3", .back = {.pressForKey = true},
    }),
};
// clang-format on

constexpr bool drawsEnoughForEveryGame() {
  for (const GameRow& row : kRows)
    if (row.draw.answerCount < row.answersRead) return false;
  return true;
}
static_assert(drawsEnoughForEveryGame(),
              "a draw rule gives its game fewer answers than the game reads");

constexpr bool numbersAndNamesDiffer() {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (kRows[i].number == kRows[j].number ||
          std::string_view(kRows[i].name) == std::string_view(kRows[j].name))
        return false;
  return true;
}
static_assert(numbersAndNamesDiffer(), "two games share a number or a name");

constexpr auto kDrawRules = [] {
  std::array<catalogue::DrawRule, std::size(kRows)> rules{};
  for (std::size_t i = 0; i < rules.size(); ++i) rules[i] = kRows[i].draw;
  return rules;
}();

}  // namespace

std::string GameRow::playCounterKey() const {
  return keys::kPlayCounterPrefix + std::to_string(number);
}

BackPolicy GameRow::backPolicy() const {
  BackPolicy policy{.marksKeyHandled = back.marksKeyHandled, .pressForKey = back.pressForKey};
  if (back.backspaceToo) policy.keys.push_back(engine::kKeyBackspace);
  return policy;
}

std::span<const GameRow> games() {
  return kRows;
}

const GameRow* findGame(int number) {
  for (const GameRow& row : kRows)
    if (row.number == number) return &row;
  return nullptr;
}

std::span<const catalogue::DrawRule> gameDrawRules() {
  return kDrawRules;
}

engine::ScenePtr gameScene(engine::Director& director, int game) {
  const GameRow* row = findGame(game);
  if (!row) {
    director.log().printf("there is no game %i", game);
    return nullptr;
  }
  return row->open(director, *row);
}
