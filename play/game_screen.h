// `GameScreen`: the frame the games share around their playfields. On entry it reports
// the screen name, counts the play and switches to the game music; at the end of a game it
// dims the playfield, drops the result panel in, shows up to three gold stars by the score and
// asks for an advert 4 s later; replay builds the same game again, the menu button and the
// back control return to the game selection. A game's row in the registry says how it
// differs; the game's own class holds only its playfield and its rules.
//
// A game builds, in the order its own rules give: `reportScreenName`, its playfield and top
// controls (calling `setBackControl`), `addResultPanel`, `countPlay`, `switchToGameMusic`.
#pragma once

#include <array>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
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

 protected:
  GameScreen(engine::Director& director, const GameRow& row, GameCatalogue catalogue);

  const GameRow& row() const { return row_; }
  int score = 0;
  Question question;

  // Draws the next question into `question`.
  void loadData();

  void reportScreenName();
  // The control at the top left that leaves the game; it pulses as the row says.
  void setBackControl(engine::Node& control) { backControl_ = &control; }
  // The dim layer and the hidden result panel, on top of everything added so far at z-order
  // `zOrder` or below.
  void addResultPanel(int zOrder = 0);
  // "bermain<number>" + 1, at every build of the game's scene.
  void countPlay();
  // With the theme playing and music wanted, the game music plays instead, quieter.
  void switchToGameMusic();

  // Ends the game: dims the playfield and brings the panel in with the score, then the stars.
  // The panel comes in overshooting, or pulling back first with `pullBack`.
  void endGame(bool pullBack = false);
  bool hasEnded() const { return dimLayer_->isVisible(); }

  engine::LabelPtr scoreLabel;

 private:
  void showStar(std::size_t index, double wait);
  void leaveToGameSelection();
  // Slides the panel up out of sight, then runs `then`.
  void liftPanel(std::function<void()> then);

  const GameRow& row_;
  GameCatalogue catalogue_;
  engine::Node* backControl_ = nullptr;
  engine::LayerColorPtr dimLayer_;
  engine::SpritePtr panel_;
  std::array<engine::SpritePtr, 3> greyStars_, goldStars_;
  engine::ButtonPtr menuButton_, replayButton_;
};
