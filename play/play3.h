// `Play3`, the floating-bubble quiz: bubbles rise from below the screen to above it, a new one
// every 0.7 s, each carrying the three pieces of one of six items. A voice reads one item and
// the child pops the bubbles that carry it. Every pop counts, right or wrong; after every fifth
// pop (5, 10, 15) a new question is drawn among the same six items, and the 20th pop ends the
// game. Bubbles that reach the top vanish and count for nothing.
//
// Timing: the title voice at once, the instruction at 2.5 s, the question voice and the first
// bubble step at 5.0 s (the first bubble at 5.7 s). A rise takes 3 to 5 s, so four to seven
// bubbles are on screen at once. A new question is announced at the first bubble step after a
// fifth pop, its voice 2.3 s after the instruction.
#pragma once

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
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

  engine::LabelPtr addCounterBox(float x, const char* icon);
  engine::ButtonPtr addTopButton(const char* picture, float x, void (Play3::*handler)());
  void startBubbles();
  void askNewQuestion();
  int drawBubbleSlot();
  // A bubble carrying the pieces of `slot`, named after it.
  engine::ButtonPtr makeBubble(int slot);
  void riseBubble(engine::Button& bubble, float x);
  void dropBubble(engine::Node& bubble);
  void endPlay();

  int wrongCount = 0;
  bool redrawArmed = true;
  bool soundReady = true;
  std::vector<engine::ButtonPtr> bubbles;
  engine::LabelPtr correctLabel, wrongLabel;
  engine::ButtonPtr backButton, soundButton;
};
