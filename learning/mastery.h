// What the child knows of one volume, read from the answers the games remembered on it: for
// each of the volume's readings, in its teaching order, how often it was asked and answered
// right or wrong and whether it is new, being learnt or known; and which readings the child
// takes for which. Volume 1's readings are its 28 letters; a later volume's are the syllables
// its items are read by (learning/volume_readings.h). Pure: the same answers always give the
// same progress.
//
// - Only answers given on the volume count.
// - An answer counts once for every distinct reading of the asked item.
// - A reading is `known` when of its last five answers at least four were right, `new` with
//   no answers, `learning` otherwise.
// - A wrong answer adds one to the pair (asked reading, chosen reading) at every position where
//   the two items' readings differ.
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

// What a volume's answers are counted by: its readings, as the voices name them, in the order
// the volume teaches them.
struct Readings {
  int volume = engine::kFirstVolume;
  std::vector<std::string> names;

  // The reading's place in `names`; nothing for a name that is none of them.
  std::optional<std::size_t> indexOf(std::string_view name) const;
};
// Volume 1's: its 28 letters, in the book's order.
const Readings& letterReadings();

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
  int volume = engine::kFirstVolume;
  std::vector<std::string> names;  // the volume's readings, beside `letters`
  std::vector<LetterProgress> letters;
  // Most frequent first; pairs as often confused follow the teaching order of the asked
  // reading, then of the chosen one. Indices into `names`.
  std::vector<Confusion> confusions;
};

// The readings of an item named as the history names it ("ba,ta,tsa"), in reading order, as
// places in `readings`; names that are none of them are left out.
std::vector<std::size_t> readingsOf(const Readings& readings, std::string_view item);
// The same for volume 1's letters.
std::vector<std::size_t> lettersOf(std::string_view item);

// The share of the volume's readings that are known, 0 to 1 (0 for a volume without readings).
double knownShare(const Progress& progress);

// Counts answers one at a time, as they are read, oldest first.
class ProgressCounter {
 public:
  explicit ProgressCounter(Readings readings = letterReadings());
  // An answer given on the counter's volume.
  void add(std::string_view asked, std::string_view chosen, bool right);
  // An answer as the history hands it over: counted only when given on the counter's volume.
  void add(const engine::AnswerView& answer) {
    if (answer.volume == readings_.volume) add(answer.asked, answer.chosen, answer.right);
  }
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

  Readings readings_;
  std::vector<int> right_, wrong_;
  std::vector<Recent> recent_;
  std::vector<int> pairs_;  // asked * count + chosen
  // A year of answers asks the same few hundred items again and again: each is read once.
  std::unordered_map<std::string, std::vector<std::size_t>, NameHash, std::equal_to<>> items_;
};

// Volume 1's progress; `readings` for another volume's.
Progress progressOf(const std::vector<engine::AnswerRecord>& answers,
                    const Readings& readings = letterReadings());
// The child's progress on the readings' volume, counted from every answer the history keeps
// for that child; the failure when the answers cannot be read.
engine::Result<Progress> progressFromHistory(engine::History& history, int child,
                                             const Readings& readings = letterReadings());

// The confused pairs with both ways counted together: ba taken for ta and ta taken for ba are
// one pair. Each pair names first the letter that was asked more often (the first met in
// `progress.confusions` on a tie) and counts its times both ways; most frequent first, pairs
// as often confused in the order they are met.
std::vector<Confusion> confusedEitherWay(const Progress& progress);

// `letter,right,wrong,state` (`reading,...` for a volume after the first), a row per reading,
// a blank line, `asked,chosen,times` and a row per confused pair.
std::string progressCsv(const Progress& progress);

}  // namespace mastery
