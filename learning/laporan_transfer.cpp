// The report's buttons that move the progress to another device: saving a copy, loading one
// after asking, bringing back the store a load kept aside, and the board that says how each
// went.
#include <tuple>

#include "engine/layer.h"
#include "learning/laporan.h"
#include "shell/navigation.h"

using namespace engine;

namespace {

constexpr const char* kTextFont = "fonts/po.ttf";
constexpr Color4B kInk{40, 40, 70, 255};
constexpr Color4B kSoftInk{90, 90, 120, 255};
// The save and load buttons stand either side of "Lihat Huruf", 20 apart.
constexpr float kBesidePageButton = 320;
// The button that undoes a load stands in the panel's empty upper left corner, level with the
// first heading, small enough to keep clear of it.
constexpr float kRestoreScale = 0.7f;
constexpr float kRestoreInset = 30;
constexpr float kRestoreY = 460;
// The words on a board stay inside its rim.
constexpr float kBoardTextWidth = 560;

LabelPtr words(const std::string& text, float size, Vec2 position, Color4B colour) {
  auto label = Label::createWithTTF(text, kTextFont, size);
  label->setTextColor(colour);
  label->setPosition(position);
  return label;
}

}  // namespace

void Laporan::addTransferButtons(const Rect& panel) {
  if (!transfer_) return;
  const float middle = panel.origin.x + panel.size.width / 2;
  const float y = panel.origin.y - kBelowPanel;
  for (const auto& [picture, name, side, handler] :
       {std::tuple{"menu/setting/b_unduh.png", "unduh_kemajuan", -1.0f, &Laporan::saveProgress},
        std::tuple{"menu/setting/b_muat.png", "muat_kemajuan", 1.0f, &Laporan::askToLoad}})
    countersPageWidgets_.push_back(
        addButton(*countersPage_, picture, name, {middle + side * kBesidePageButton, y}, handler)
            .get());
  if (!transfer_->hasPrevious()) return;
  auto restore = addButton(*countersPage_, "menu/setting/b_kembalikan.png", "kembalikan_kemajuan",
                           {}, &Laporan::restoreProgress);
  restore->setScale(kRestoreScale);
  const float half = restore->contentSize().width * kRestoreScale / 2;
  restore->setPosition(panel.origin.x + kRestoreInset + half, panel.origin.y + kRestoreY);
  countersPageWidgets_.push_back(restore.get());
}

NodePtr Laporan::addBoard(SpritePtr& board) {
  auto shade = LayerColor::create({0, 0, 0, 120}, visibleSize);
  addChild(shade, kOverPages + 1);
  board = Sprite::create(assets(), "menu/setting/konfirmasi.png");
  board->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  shade->addChild(board);
  shade->setVisible(false);
  return shade;
}

void Laporan::buildTransferBoards() {
  if (!transfer_) return;
  SpritePtr board;
  loadQuestion_ = addBoard(board);
  const Size b = board->contentSize();
  board->addChild(words("Muat kemajuan dari berkas?", 30, {b.width / 2, 222}, kInk));
  auto note = words("Kemajuan yang sekarang disimpan dan dapat dikembalikan.", 21,
                    {b.width / 2, 178}, kSoftInk);
  note->fitInto({kBoardTextWidth, 40});
  board->addChild(note);
  for (const auto& [picture, name, side, handler] :
       {std::tuple{"menu/setting/b_ya_muat.png", "ya_muat", -1.0f, &Laporan::loadProgress},
        std::tuple{"menu/setting/b_batal.png", "batal_muat", 1.0f, &Laporan::keepProgress}})
    addButton(*board, picture, name, {b.width / 2 + side * 145, 88}, handler)->setScale(0.85f);

  notice_ = addBoard(board);
  noticeHeadline_ = words("", 28, {b.width / 2, 222}, kInk);
  noticeDetail_ = words("", 20, {b.width / 2, 172}, kSoftInk);
  board->addChild(noticeHeadline_);
  board->addChild(noticeDetail_);
  addButton(*board, "menu/setting/b_tutup.png", "tutup_pesan", {b.width / 2, 88},
            &Laporan::closeNotice)
      ->setScale(0.85f);
}

void Laporan::setCountersPageTouchable(bool touchable) {
  for (Widget* widget : countersPageWidgets_) widget->setEnabled(touchable);
  setLettersPageTouchable(touchable);
}

void Laporan::showNotice(const TransferNotice& notice) {
  noticeHeadline_->setString(notice.headline);
  noticeHeadline_->fitInto({kBoardTextWidth, 44});
  noticeDetail_->setString(notice.detail);
  noticeDetail_->fitInto({kBoardTextWidth, 36});
  notice_->setVisible(true);
  setCountersPageTouchable(false);
}

void Laporan::closeNotice() {
  click();
  notice_->setVisible(false);
  setCountersPageTouchable(true);
}

void Laporan::saveProgress() {
  click();
  transfer_->save();
  showNotice(transfer_->takeNotice());
}

void Laporan::askToLoad() {
  click();
  loadQuestion_->setVisible(true);
  setCountersPageTouchable(false);
}

void Laporan::keepProgress() {
  click();
  loadQuestion_->setVisible(false);
  setCountersPageTouchable(true);
}

void Laporan::loadProgress() {
  click();
  loadQuestion_->setVisible(false);
  setCountersPageTouchable(true);
  // A copy chosen outside the app comes in later and draws the report again itself.
  if (transfer_->load()) drawAgain();
}

void Laporan::restoreProgress() {
  click();
  transfer_->restore();
  drawAgain();
}

void Laporan::drawAgain() {
  if (!beginLeaving()) return;
  director().replaceScene(progressReportScene(director()));
}
