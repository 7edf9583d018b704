// `Play4`, the bubble-grid quiz: fifteen bubbles in three columns and five rows, each showing
// one of six items; a voice reads one of them, and exactly three bubbles show it. A right
// bubble pops and vanishes, the third completes the question (+10 points); any wrong bubble
// ends the question (-2, never below 0). Either way the grid is dealt again with a new question,
// as many times as a 120-second countdown allows; then the result panel shows the points and
// up to three stars. After a wrong tap the touched bubble stays, marked, the try-again cloud
// grows beside the grid next to it, the right bubbles not yet popped glow green until the new
// deal and the item's reading follows the try-again voice, the countdown standing still.
//
// Timing: the instruction at 2.8 s and the question at 5.0 s after the build, though taps
// count from the start. After a deciding tap the praise or try-again picture grows from 0.5 s
// to 1.5 s, the new deal and the instruction come at 1.5 s, the question 2.2 s later (1.5 s
// after a wrong tap), and taps and the sound button are shut until 3.7 s. A wrong tap's
// feedback lasts 1.6 s longer, for the right reading: the new deal comes at 3.1 s.
#pragma once

#include <array>
#include <utility>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/label_row.h"
#include "engine/sprite.h"
#include "play/game_screen.h"

class Play4 : public GameScreen {
 public:
  Play4(engine::Director& director, const GameRow& row, GameCatalogue catalogue);

  // The touch handler of every bubble; the bubble's tag is the answer slot it carries.
  void buttonCallBack(engine::Node& sender);
  // The new deal after a completed question, and after a wrong tap.
  void benarCallBack();
  void salahCallBack();
  void soundCallback();
  void update(double dt) override;

 protected:
  void build() override;

 private:
  static constexpr std::size_t kColumns = 3, kRows = 5, kCells = kColumns * kRows;
  // How many bubbles show the item read.
  static constexpr int kRightCells = 3;

  engine::ButtonPtr addCornerButton(const char* picture, float side, void (Play4::*handler)());
  void addBubbles();
  engine::Vec2 cellCentre(std::size_t cell) const;
  // Where the try-again cloud stands and how large, for a wrong tap at `touched`.
  std::pair<engine::Vec2, float> cloudBeside(engine::Vec2 touched, engine::Size cloud) const;
  engine::SpritePtr addFeedbackSprite(const char* picture);
  void deal();
  void popIn();
  void redeal();
  // The points of a deciding tap, counted when its feedback ends or the game does.
  void addPoints(int points);
  // Grows `picture` after the deciding tap to `scale`, waits `hold` more, then runs `next`.
  void showFeedback(engine::Sprite& picture, void (Play4::*next)(), float scale = 1.0f,
                    double hold = 0);
  void showCorrection(engine::Node& touched);
  void hideGlows();
  // Plays the instruction and, `voiceAfter` seconds later, the new question, while time remains.
  void goOn(double voiceAfter);
  void endOfTime();

  double timeLeft = 120.0;
  int foundCount = 0;
  bool inputOpen = true;
  engine::LabelPtr timeLabel, pointsLabel;
  engine::ButtonPtr backButton, soundButton;
  std::array<engine::ButtonPtr, kCells> bubbles;
  std::array<std::array<engine::LabelPtr, 3>, kCells> bubbleLabels;
  std::array<engine::LabelRowPtr, kCells> bubbleRows;  // lays out each bubble's pieces
  engine::SpritePtr rightPicture, wrongPicture;
  // Up to three right bubbles are left to glow after a wrong tap.
  std::array<engine::SpritePtr, kRightCells> rightGlows;
};
