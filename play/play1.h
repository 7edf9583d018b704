// `Play1`, the quick-answer quiz: three answer panels side by side, each showing one item; a
// voice reads one of them and the child touches the panel that shows it, as many times as a
// 90-second countdown allows. A right answer earns 10 points, a wrong one costs 2 (never below
// 0); a new question follows every answer. When the countdown runs out, the result panel shows
// the points and up to three stars. After a wrong answer the touched panel is marked, the
// try-again cloud grows under it, the right panel glows green until the next question and its
// reading follows the try-again voice.
//
// Timing: the panels grow at 0, 0.5 and 1.0 s, are enabled at 3.2 s, and answers count from
// 5.0 s, when the question is first heard. After an answer the next question comes 1.3 s later
// (1.5 s for the middle panel, 3.1 s for a wrong answer: 1.5 s and the right reading's room),
// and its voice 2.5 s after that.
#pragma once

#include <array>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/label_row.h"
#include "engine/sprite.h"
#include "play/game_screen.h"

class Play1 : public GameScreen {
 public:
  // One answer a panel.
  static constexpr std::size_t kAnswersRead = 3;
  Play1(engine::Director& director, const GameRow& row, GameCatalogue catalogue);

  void jawab1Callback() { answer(0); }
  void jawab2Callback() { answer(1); }
  void jawab3Callback() { answer(2); }
  void jawabanCallBack();
  void soundCallBack();
  void backCallBack2() { backClickCallBack(); }
  void showBintang() override;
  void update(double dt) override;

 protected:
  void build() override;

 private:
  static constexpr std::size_t kPanels = kAnswersRead;

  void addAnswerPanels();
  void addButtons();
  void answer(std::size_t panel);
  void showCorrection(std::size_t touched);
  void showQuestion();
  void growPanels();
  void setPanelsEnabled(bool enabled);
  void askQuestion();

  double timeLeft = 90.0;
  bool rightFlag = true;
  bool inputReady = false;
  engine::LabelPtr timerLabel, pointsLabel;
  std::array<engine::ButtonPtr, kPanels> panels;
  std::array<std::array<engine::LabelPtr, 3>, kPanels> pieces;
  std::array<engine::LabelRowPtr, kPanels> rows;  // lays out each panel's pieces
  engine::MenuItemPtr soundButton, backButton;
  engine::SpritePtr feedback, rightGlow;
};
