// `Play2`, the balloon quiz: each question sends three balloons up from below the screen, each
// carrying one item; a voice reads one of them and the child pops the balloon that carries it.
// Popping the right balloon, popping a wrong one and letting all three rise out of the screen
// (which counts as wrong, and is kept in the history as a wrong answer with nothing chosen)
// each end the question. After 20 questions the result panel shows the right answers times 10
// and up to three stars. The balloons are yellow, blue and lilac; a pop freezes them, those
// whose syllables are not wholly on screen moving into view. After a wrong pop the touched
// balloon stays, its syllables red with a cross under them, the right balloon glows green until
// the next question and its reading follows the try-again voice.
//
// Timing: the first rise starts at 5.0 s, after the title voice and the prompt at 2.5 s. A rise
// takes 5.0 s at constant speed. From an answer to the next rise: 0.5 s wait, 1.0 s feedback
// (2.6 s after a wrong pop, for the right reading), 2.5 s prompt, 1.0 s growth of the new
// balloons below the screen.
//
// Once the game is being left (the back control, the Back key, the panel's buttons) nothing
// more happens on the playfield: no pop, no voice, no next question, so nothing sounds after
// the click.
#pragma once

#include <array>
#include <functional>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/label_row.h"
#include "engine/sprite.h"
#include "play/game_screen.h"

class Play2 : public GameScreen {
 public:
  static constexpr int kQuestions = 20;

  // One answer a balloon.
  static constexpr std::size_t kAnswersRead = 3;
  Play2(engine::Director& director, const GameRow& row, GameCatalogue catalogue);

  void jawab1Callback() { pop(0); }
  void jawab2Callback() { pop(1); }
  void jawab3Callback() { pop(2); }
  void playCurrentQuestion();
  void terlaluatas();
  void benarCallBack() { nextQuestion(true); }
  void salahCallBack() { nextQuestion(false); }
  void soundCallBack();

 protected:
  void build() override;

 private:
  static constexpr std::size_t kBalloons = kAnswersRead;

  void addButtons();
  void addBalloons();
  void showQuestion();
  void setBalloonsEnabled(bool enabled);
  void pop(std::size_t balloon);
  bool feedbackRunning() const;
  // The feedback picture waits 0.5 s, grows in 1.0 s to `scale`, waits `hold` more, then `then`
  // runs.
  void showFeedback(engine::Sprite& picture, std::function<void()> then, float scale = 1.0f,
                    double hold = 0);
  // Moves every balloon whose syllables reach past the bottom or top edge inside it.
  void liftIntoView();
  void showCorrection(std::size_t touched);
  void nextQuestion(bool right);
  void sendBalloonsUp();

  int questionsLeft = kQuestions;
  int wrongCount = 0;
  bool soundReady = true;
  engine::LabelPtr rightLabel, wrongLabel;
  engine::ButtonPtr backButton, soundButton;
  std::array<engine::ButtonPtr, kBalloons> balloons;
  std::array<std::array<engine::LabelPtr, 3>, kBalloons> pieces;
  std::array<engine::LabelRowPtr, kBalloons> rows;  // lays out each balloon's pieces
  engine::SpritePtr rightPicture, wrongPicture, rightGlow;
};
