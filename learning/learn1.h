// `Learn1`, the lesson of one page of an Iqro' volume (`bab`), with its title and its voices. The
// letter tile in the middle shows the three syllables of the current item; each item is spoken
// syllable by syllable while the syllables hop, then as a whole (the item playback). Below the tile
// the item strip lists every item of the page, the last at the left and item 0 at the right end;
// arrows beside the tile step through the items, the page buttons above them open the neighbouring
// page as a new scene, and the automatic button walks through the page by itself, one item
// every 8.3 s.
//
// learn1.cpp builds the scene and leaves it (back, page change, keys); learn1_playback.cpp
// holds the playback, the item changes and the automatic mode.
//
// Timing: the playback's sequences run on the tile labels and on the layer; every operation
// that stops the layer's actions cancels the layer's pending calls as a group (whole-item
// sound, automatic step, the arrows' return). The tile, the strip and the automatic button
// take a touch at most every 1.5 s; that release runs on a timer of the layer, which stopping
// the layer's actions leaves alone.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/label_row.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/value.h"
#include "learning/catalogue.h"
#include "learning/remember.h"
#include "shell/screen.h"

class Learn1 : public Screen {
 public:
  // The lesson of page `pageIndex` of volume `volumeIndex` (both 0-based), with `bab` and
  // `sub_bab` set to them; nullptr, after logging why, when the catalogue cannot be read or
  // that page breaks a rule the lesson relies on.
  static engine::ScenePtr createScene(engine::Director& director, int volumeIndex, int pageIndex);
  // `catalogueRoot`: the whole root array of the catalogue, kept for the layer's life.
  Learn1(engine::Director& director, engine::Value catalogueRoot)
      : Screen(director), catalogueRoot(std::move(catalogueRoot)) {}

  // Reads the content of the page `sub_bab` of the volume `bab`.
  void loadData();

  void backCallBack();
  void prevSubCallBack();
  void nextSubCallBack();

  // Playback, item changes and automatic mode (learn1_playback.cpp).
  void playHijaiyah1(const std::string& name);
  void playHijaiyah2(const std::string& name);
  void playHijaiyah3(const std::string& name);
  void playHijaiyahSound();
  void prevCallBack();
  void nextCallBack();
  void btnOpsiCallBack(engine::Node& sender);
  void kotakClick();
  void autoCallBack();
  void changeOtomatis();

 protected:
  void build() override;
  void onExit() override;

 private:
  // The tile labels' resting scale, reached at the end of their pop-in.
  static constexpr float kTileLabelScale = 0.8f;

  // The volume shown, 1-based, as titles, counters and sound folders count it.
  static int volume();

  // Building and leaving.
  engine::ButtonPtr addButton(const std::string& normal, const std::string& pressed,
                              const std::string& disabled, void (Learn1::*handler)());
  void addLetterTile();
  // The tile's syllables in their thirds, or, for a joined row, meeting as one word.
  void arrangeTile();
  void addArrowsAndPageButtons();
  void addPagePanels();
  void addBottomPanel();
  void fillItemStrip();
  // The syllables of item `i` on its strip button.
  void addItemLabels(engine::Button& button, int i);
  void countStudy();
  void changePage(int newPageIndex, bool forward);

  // The playback, the mark and the item changes.
  void startPlayback();
  void endItemSteps();
  void putLabelsBack();
  void setTileTexts();
  void showItem();
  engine::ButtonPtr itemButton(int item);
  void markItem(int item);
  void unmarkItem(int item);
  void clearChosenMark();
  void stepToItem(int item);
  void releaseInputLater();
  void scheduleAutomaticStep();
  void switchAutomaticOff();
  void switchAutomaticOn();
  void movePageButtons(float dy, engine::IntervalPtr (*easing)(engine::IntervalPtr));

  bool automatic = false;
  bool inputReady = true;
  int itemIndex = 0;
  // The item last chosen in the strip, and whether its mark may still need clearing.
  int chosenItem = 0;
  bool chosenItemMarked = false;
  int stripStyle = 1;

  engine::Value catalogueRoot;
  // The time in the lesson, filed as the day's practice when it is left.
  remember::PracticeClock practiceClock{engine::Activity::Lesson};
  catalogue::LessonContent content;
  std::vector<std::string> voiceParts;
  // The pending whole-item readings of the current item; they end when the item changes.
  std::vector<engine::ActionPtr> itemSteps;
  // The automatic step waiting to show the next item, if any.
  engine::ActionPtr automaticStep;

  std::array<engine::LabelPtr, 3> tileLabels;  // right, middle, left on the tile
  engine::LabelRowPtr tileRow;                 // lays out the tile labels
  engine::Size tileCell;                       // a syllable's third, before the label's scale
  std::array<engine::Vec2, 3> homePositions;
  engine::ButtonPtr backButton, autoButton, letterTile;
  engine::ButtonPtr prevArrow, nextArrow, prevPageButton, nextPageButton;
  engine::SpritePtr pagePicture, bottomPanel;
  engine::ListViewPtr itemStrip;
};
