// What the child knows, read from the answers the games remembered: for each of the 28
// letters of volume 1, in the book's order, how often it was asked and answered right or
// wrong and whether it is new, being learnt or known; and which letters the child takes for
// which. Pure: the same answers always give the same progress.
//
// - An answer counts once for every distinct letter of the asked item.
// - A letter is `known` when of its last five answers at least four were right, `new` with
//   no answers, `learning` otherwise.
// - A wrong answer adds one to the pair (asked letter, chosen letter) at every position where
//   the two items' letters differ.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/history.h"

namespace mastery {

struct Letter {
  const char* name;    // as the catalogue's voices name it: sound/juz1/<name>.mp3
  const char* arabic;  // the letter alone
  // The letter's name as a teacher says it (Alif, Jim, Dal); the throat ha ح is "Ḥa" with its
  // dot below, the light ha ه plain "Ha".
  const char* spoken;
};

inline constexpr std::size_t kLetterCount = 28;
extern const std::array<Letter, kLetterCount> kLetters;

// The letter's place in the book's order; nothing for a name that is no letter.
std::optional<std::size_t> letterIndex(std::string_view name);

enum class State { New, Learning, Known };
// "new", "learning", "known".
const char* stateName(State state);

struct LetterProgress {
  int right = 0;
  int wrong = 0;
  State state = State::New;
};

struct Confusion {
  std::size_t asked = 0;  // letter indices
  std::size_t chosen = 0;
  int times = 0;
};

struct Progress {
  std::array<LetterProgress, kLetterCount> letters;
  // Most frequent first; pairs as often confused follow the book's order of the asked letter,
  // then of the chosen one.
  std::vector<Confusion> confusions;
};

// The letters of an item named as the history names it ("ba,ta,tsa"), in reading order;
// names that are no letter are left out.
std::vector<std::size_t> lettersOf(std::string_view item);

// Counts answers one at a time, as they are read, oldest first.
class ProgressCounter {
 public:
  void add(std::string_view asked, std::string_view chosen, bool right);
  void add(const engine::AnswerView& answer) { add(answer.asked, answer.chosen, answer.right); }
  Progress progress() const;

 private:
  // A letter's latest answers, newest in the lowest bit.
  struct Recent {
    unsigned rightBits = 0;
    int count = 0;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };

  const std::vector<std::size_t>& lettersOfItem(std::string_view item);

  std::array<int, kLetterCount> right_{}, wrong_{};
  std::array<Recent, kLetterCount> recent_{};
  std::array<std::array<int, kLetterCount>, kLetterCount> pairs_{};
  // A year of answers asks the same few hundred items again and again: each is read once.
  std::unordered_map<std::string, std::vector<std::size_t>, NameHash, std::equal_to<>> items_;
};

Progress progressOf(const std::vector<engine::AnswerRecord>& answers);

// The confused pairs with both ways counted together: ba taken for ta and ta taken for ba are
// one pair. Each pair names first the letter that was asked more often (the first met in
// `progress.confusions` on a tie) and counts its times both ways; most frequent first, pairs
// as often confused in the order they are met.
std::vector<Confusion> confusedEitherWay(const Progress& progress);

// `letter,right,wrong,state`, a row per letter, a blank line, `asked,chosen,times` and a row
// per confused pair.
std::string progressCsv(const Progress& progress);

}  // namespace mastery
