// `GameScreen`: the frame the games share around their playfields. On entry it reports
// the screen name, counts the play and switches to the game music; at the end of a game it
// dims the playfield, drops the result panel in, shows up to three gold stars by the score and
// asks for an advert 4 s later; replay builds the same game again, the menu button and the
// back control return to the game selection. A game's row in the registry says how it
// differs; the game's own class holds only its playfield and its rules.
//
// A game builds, in the order its own rules give: `reportScreenName`, its playfield and top
// controls (calling `setBackControl`, `setSoundButton` and `addFeedbackPicture`),
// `addResultPanel`, `countPlay`, `switchToGameMusic`.
//
// In play and the end: a game is in play from its build until it ends or begins to leave. Its
// answers and its sound button go through `touchWhileInPlay`, its steps of play through
// `playAfter` or `whileInPlay` and its question through `voiceQuestion`: from the frame it ends
// on, and from the moment it begins to leave, it takes no answer, reads no question and its
// sound button does nothing. At the end the frame also switches the sound button and the back
// control off, takes the feedback pictures away and counts an answer whose feedback was still
// running, so that the panel shows every answer the game took; the panel, the `result` log
// line, the stars and their sounds all go by that one score.
//
// A wrong answer is corrected as a teacher does it: the try-again voice, and as it ends the
// right answer's whole reading while the right answer glows (`sayTryAgain`). The feedback of a
// wrong answer lasts `kRightReadingRoom` longer for it, and a timed game's countdown stands
// still while the reading is heard (`countdownHeld`). With "Latihan pintar" on, an item missed
// is asked again two questions later (`loadData`), so that the child tries it once more.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "learning/remember.h"
#include "play/game_registry.h"
#include "play/question_drawing.h"
#include "shell/screen.h"

class GameScreen : public Screen {
 public:
  // The star display; runs when the result panel has come in.
  virtual void showBintang();
  void reloadCallBack();
  // The back control's touch handler, and the target of the Back key.
  void backCallBack();
  // The result panel's menu button.
  void backClickCallBack();

  // The answers of each question a game reads: the drawing logs the first three slots. A
  // game that shows more says so; its row's draw rule must give at least that many.
  static constexpr std::size_t kAnswersRead = 3;

  // The try-again voice lasts 1.33 s; the right answer's reading starts as it ends.
  static constexpr double kTryAgainLength = 1.4;
  // The longest whole-item voice lasts 1.57 s: a wrong answer's feedback grows by this much.
  static constexpr double kRightReadingRoom = 1.6;
  // Questions from a miss to the question that asks its item again.
  static constexpr int kMissedComesBackAfter = 2;

 protected:
  GameScreen(engine::Director& director, const GameRow& row, GameCatalogue catalogue);

  const GameRow& row() const { return row_; }
  int score = 0;
  Question question;

  // Draws the next question into `question`: an item missed when one is due to come back.
  void loadData();
  // A game that asks another item of the same draw says so here.
  void newQuestion() { askedAt_ = kNotAskedYet; }
  // Remembers a touch the game judged: the item in answer slot `chosenSlot` against the item
  // read, right when they are the same slot. Kept in the child's history before it returns.
  // A wrong one is remembered as missed.
  void recordAnswer(std::size_t chosenSlot);
  // Remembers a question that passed untouched: wrong, with nothing chosen, so that the letters
  // asked count as tried and no pair of letters counts as confused. It is remembered as missed.
  void recordMissed();
  bool smartPractice() const { return smartPractice_; }

  void reportScreenName();
  // The control at the top left that leaves the game; it pulses as the row says.
  void setBackControl(engine::Widget& control) { backControl_ = &control; }
  // The button that reads the question again.
  void setSoundButton(engine::Widget& button) { soundButton_ = &button; }
  // A picture that shows an answer's feedback.
  void addFeedbackPicture(engine::Node& picture) { feedbackPictures_.push_back(&picture); }
  // The dim layer and the hidden result panel, on top of everything added so far at z-order
  // `zOrder` or below.
  void addResultPanel(int zOrder = 0);
  // "bermain<number>" + 1, at every build of the game's scene.
  void countPlay();
  // With the theme playing and music wanted, the game music plays instead, quieter.
  void switchToGameMusic();
  // A right answer's star chime with praise word `number` (sound/benarN.mp3) over it: the
  // chime rings softly under the word, so that the word is what the child hears.
  void praise(int number, float chimePan, float wordPan);

  // Ends the game: dims the playfield and brings the panel in with the score, then the stars.
  // The panel comes in overshooting, or pulling back first with `pullBack`. A game that has
  // ended already, or is being left, does not end again.
  void endGame(bool pullBack = false);
  bool hasEnded() const { return dimLayer_->isVisible(); }

  // --- In play ---
  // Neither ended nor being left: only then does a game take answers and speak.
  bool inPlay() const { return !hasEnded() && !isLeaving(); }
  // `step`, run only while the game is in play.
  std::function<void()> whileInPlay(std::function<void()> step);
  // A touch handler that takes the touch only while the game is in play.
  engine::Button::Listener touchWhileInPlay(engine::Button::Listener handler);
  // A step of play after `seconds`: it ends when the game ends or begins to leave.
  void playAfter(double seconds, std::function<void()> step);
  // The question read out, while the game is in play; its first reading starts the time its
  // answer takes.
  void voiceQuestion(float pan);
  // An answer taken while its feedback runs: `add` brings its points to the score when the
  // feedback ends (`addHeldPoints`), or at the end of the game should that come first.
  void holdPoints(std::function<void()> add) { heldPoints_ = std::move(add); }
  void addHeldPoints();

  // After a wrong answer: the try-again voice now at `tryAgainPan`, and `kTryAgainLength` later
  // the reading of the item asked at `readingPan`, while the game is in play.
  void sayTryAgain(float tryAgainPan, float readingPan);
  // The right answer's reading not heard yet is not heard at all.
  void cancelRightReading();
  // While the right answer's reading is heard.
  bool countdownHeld() const { return readingHeard_; }
  // From a wrong answer until its right reading has been heard.
  bool correcting() const { return readingSteps_ && readingSteps_->numberOfRunningActions() > 0; }

  engine::LabelPtr scoreLabel;

  void onExit() override;

 private:
  // Keeps an answer to the question asked: `chosen` names the item chosen ("" for none). A
  // wrong one is remembered as missed.
  void keepAnswer(const std::string& chosen, bool right);
  // With Latihan pintar on, the item asked comes back kMissedComesBackAfter questions later.
  void rememberMissed();
  void showStar(std::size_t index, double wait);
  void leaveToGameSelection();
  // Slides the panel up out of sight, then runs `then`.
  void liftPanel(std::function<void()> then);

  const GameRow& row_;
  GameCatalogue catalogue_;
  engine::Widget* backControl_ = nullptr;
  engine::Widget* soundButton_ = nullptr;
  std::vector<engine::Node*> feedbackPictures_;
  std::function<void()> heldPoints_;
  // The stars the panel shows, decided with its score when the game ends.
  int stars_ = 0;
  engine::LayerColorPtr dimLayer_;
  engine::SpritePtr panel_;
  std::array<engine::SpritePtr, 3> greyStars_, goldStars_;
  engine::ButtonPtr menuButton_, replayButton_;
  // The time in the game: practice for the day, and how long each answer took.
  remember::PracticeClock practiceClock_{engine::Activity::Game};
  static constexpr double kNotAskedYet = -1;
  double askedAt_ = kNotAskedYet;
  // "Latihan pintar", as it was when the game began; the items missed, each with the questions
  // left until it is asked again.
  bool smartPractice_ = false;
  struct Missed {
    ItemAgain item;
    int questionsLeft;
  };
  std::vector<Missed> missed_;
  // Runs the right answer's reading, so that it can be called off alone.
  engine::NodePtr readingSteps_;
  bool readingHeard_ = false;
};
