// `Laporan`, the parents' report, in two pages on the same white panel.
//
// The counters page: how often each volume of the catalogue was opened and each game of the
// registry played, read once when the report is built, each row sized so that all its boxes
// show. Below it, "Lihat Huruf" (`laporan_huruf`) turns to the letters page.
//
// The letters page shows one volume, the one last studied at first; the switch beside its
// title (`laporan_jilid_<volume>`, one for each volume of the catalogue) shows another. Volume
// 1's 28 letters, or a later volume's readings, are cells `huruf_<reading>` (named as
// --progress names them), read right to left in the volume's teaching order and coloured by
// what the child knows of them on that volume (see learning/mastery.h), with their legend;
// touching a cell says its syllable. Beside them, the three pairs most often taken one for the
// other, the minutes of practice of each of the last 14 days, and each game's best stars. Below,
// "Lihat Angka" (`laporan_angka`) turns back, and "Hapus riwayat" (`hapus_riwayat`) asks to be sure
// (`hapus_ya`, `hapus_batal`) and then forgets the child's history; the settings stay.
//
// Below the counters page, beside "Lihat Huruf", the progress moves to another device (see
// engine/progress_transfer.h): "Unduh kemajuan" (`unduh_kemajuan`) saves a copy of the whole
// store, "Muat kemajuan" (`muat_kemajuan`) asks first (`ya_muat`, `batal_muat`) and loads one
// in its place, and, once a load has kept a store aside, "Kembalikan kemajuan sebelumnya"
// (`kembalikan_kemajuan`, above the panel) brings that one back. The report is drawn again
// from the store after a load or a restore; what each step says shows on a board that
// `tutup_pesan` closes. A platform that cannot move progress shows none of these buttons.
//
// The back button and the Back key return to the settings page at once.
#pragma once

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/progress_transfer.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "learning/mastery.h"
#include "shell/screen.h"

class Laporan : public Screen {
 public:
  // The report's counters, in the order it shows them: the study counter of each of the
  // catalogue's `volumeCount` volumes, then each game's play counter.
  static std::vector<std::string> counterKeys(int volumeCount);

  static engine::ScenePtr createScene(engine::Director& director) {
    return sceneWith<Laporan>(director);
  }
  explicit Laporan(engine::Director& director) : Screen(director) {}

  // The back button.
  void backClicked();
  void showLetters();
  void showCounters();
  // The letters page of `volume` (1-based).
  void showVolume(int volume);
  // "Hapus riwayat": asks first.
  void askToClear();
  void clearHistory();
  void keepHistory();
  // Moving the progress (learning/laporan_transfer.cpp).
  void saveProgress();
  void askToLoad();
  void loadProgress();
  void keepProgress();
  void restoreProgress();
  void closeNotice();

 protected:
  void build() override;

 private:
  // The page buttons stand this far below the panel's lower edge (their centres).
  static constexpr float kBelowPanel = 55;
  // The back button and the question before clearing stand over both pages, which are drawn
  // again when the history is cleared.
  static constexpr int kOverPages = 1;

  // What the letters page shows, read from the history: the progress on its volume, with
  // each reading's Arabic and the words a parent reads under it.
  struct Knowledge {
    mastery::Progress progress;
    std::vector<std::string> texts, captions;  // beside progress.names
    std::vector<double> minutes;               // per day, oldest first
    std::vector<int> bestStars;                // per game, in the registry's order
  };

  void addBackButton();
  // The white panel `picture`, as high as the screen lets it stand.
  engine::SpritePtr addPanel(const std::string& picture);
  // A button named `name` centred at `position` in `parent`, running `handler` when touched.
  engine::ButtonPtr addButton(engine::Node& parent, const std::string& picture,
                              const std::string& name, engine::Vec2 position,
                              void (Laporan::*handler)());

  void buildCounters();
  void addVolumeRow(engine::Node& panel);
  void addGameRow(engine::Node& panel);
  // A row of boxes centred at `position` in the panel, scrolling sideways with a bounce when
  // it is wider than its view.
  engine::ListViewPtr addRow(engine::Node& panel, engine::Size size, engine::Vec2 position,
                             float itemsMargin);
  // The box-title plate at (box width / 2, `y`) in `box`, showing the counter under `key`.
  void addCount(engine::Node& box, float y, const std::string& key);
  // The note that the platform may clear the progress, where it may (laporan_storage_note.cpp).
  void addStorageNote();

  Knowledge readKnowledge();
  void buildLetters();
  void addVolumeSwitch(engine::Node& panel);
  void addLetterCells(engine::Node& panel, const Knowledge& knowledge);
  void addLegend(engine::Node& panel);
  void addConfusions(engine::Node& panel, const Knowledge& knowledge);
  void addPracticeChart(engine::Node& panel, const std::vector<double>& minutes);
  void addBestStars(engine::Node& panel, const std::vector<int>& bestStars);
  void buildConfirmation();
  void setLettersPageTouchable(bool touchable);
  void addTransferButtons(const engine::Rect& panel);
  void buildTransferBoards();
  // A board in the middle of the screen over both pages, hidden.
  engine::NodePtr addBoard(engine::SpritePtr& board);
  void showNotice(const engine::TransferNotice& notice);
  void setCountersPageTouchable(bool touchable);
  // The report built afresh from the store, which has just been replaced.
  void drawAgain();

  engine::Value catalogue_;  // empty when it cannot be read: volume 1 alone
  int volumeCount_ = 1;
  int lettersVolume_ = 1;  // the volume the letters page shows
  engine::ButtonPtr btnBack;
  engine::NodePtr countersPage_, lettersPage_, confirmation_;
  std::vector<engine::Widget*> lettersPageWidgets_;
  engine::ProgressTransfer* transfer_ = nullptr;
  engine::NodePtr loadQuestion_, notice_;
  engine::LabelPtr noticeHeadline_, noticeDetail_;
  std::vector<engine::Widget*> countersPageWidgets_;
};
