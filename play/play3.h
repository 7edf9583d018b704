// `Play3`, the floating-bubble quiz: bubbles rise from below the screen to above it, a new one
// every 0.7 s, each carrying the three pieces of one of six items. A voice reads one item and
// the child pops the bubbles that carry it. Every pop counts, right or wrong; after every fifth
// pop (5, 10, 15) a new question is drawn among the same six items, and the 20th pop ends the
// game. Bubbles that reach the top vanish and count for nothing. A wrong bubble does not burst:
// it rises on marked, every bubble of the item asked glows green and the item's reading follows
// the try-again voice. A bubble hides what is behind it, and a new one starts beside any bubble
// that has not yet risen its height.
//
// Timing: the title voice at once, the instruction at 2.5 s, the question voice and the first
// bubble step at 5.0 s (the first bubble at 5.7 s). A rise takes 3 to 5 s, so four to seven
// bubbles are on screen at once. A new question is announced at the first bubble step after a
// fifth pop (once a correction has been heard), its voice 2.3 s after the instruction.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "play/game_screen.h"

class Play3 : public GameScreen {
 public:
  // A bubble can carry any of the six answers.
  static constexpr std::size_t kAnswersRead = 6;
  Play3(engine::Director& director, const GameRow& row, GameCatalogue catalogue);

  // The bubble timer's step.
  void AddBubble(double dt);
  void BubbleClick(engine::Node& sender);
  // A bubble has risen past the top edge.
  void BubblePass(engine::Node& bubble);
  void soundCallBack();

  // The answer slot whose item is being asked: the bubbles named "angka_<slot>" are right.
  int questionSlot() const { return question.questionSlot; }

 protected:
  void build() override;

 private:
  static constexpr int kSlots = static_cast<int>(kAnswersRead);
  static constexpr int kPopsPerGame = 20;
  // A new question after every fifth pop, three in a game (at 5, 10 and 15).
  static constexpr int kPopsPerQuestion = 5, kNewQuestions = 3;

  engine::ButtonPtr addTopButton(const char* picture, float x, void (Play3::*handler)());
  void startBubbles();
  void askNewQuestion();
  int drawBubbleSlot();
  // A bubble carrying the pieces of `slot`, named after it.
  engine::ButtonPtr makeBubble(int slot);
  float freeStart(float drawn, engine::Size size) const;
  void showCorrection(engine::Node& touched);
  void riseBubble(engine::Button& bubble, float x);
  void dropBubble(engine::Node& bubble);
  void endPlay();

  int wrongCount = 0;
  int newQuestionsAsked = 0;
  bool soundReady = true;
  std::vector<engine::ButtonPtr> bubbles;
  engine::LabelPtr correctLabel, wrongLabel;
  engine::ButtonPtr backButton, soundButton;
  // Rises of 3 to 5 s with a bubble every 0.7 s: never more than eight bubbles on the screen.
  std::array<engine::SpritePtr, 8> rightGlows;
  // The slot of an item missed and not found since; -1 when there is none.
  int missedSlot = -1;
};
