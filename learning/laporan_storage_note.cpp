// The report's note for a parent whose browser has not promised to keep the page's storage:
// the progress may be cleared by the browser, and a copy keeps it. Nothing is said where the
// store is an ordinary file or the browser has promised.
#include "engine/director.h"
#include "engine/label.h"
#include "learning/laporan.h"
#include "shell/app_settings.h"

using namespace engine;

namespace {

constexpr const char* kNoteFont = "fonts/po.ttf";
constexpr float kNoteFontSize = 22;
constexpr Color4B kNoteInk{60, 40, 80, 255};
// Below the page button, over the grass, clear of the screen's lower edge.
constexpr float kNoteY = 32;
constexpr float kNoteWidth = 1100;

}  // namespace

void Laporan::addStorageNote() {
  if (director().settings().get(settings::kStoreMayBeCleared) != "1") return;
  auto note = Label::createWithTTF(
      "Kemajuan anak bisa terhapus oleh browser: simpan salinannya dengan tombol Unduh "
      "kemajuan.",
      kNoteFont, kNoteFontSize);
  note->setName("catatan_penyimpanan");
  note->setTextColor(kNoteInk);
  note->fitInto({kNoteWidth, kNoteFontSize * 2});
  note->setPosition(visibleSize.width / 2, margin.y + kNoteY);
  countersPage_->addChild(note);
  log().printf("report: the browser may clear the progress; the note says how to keep a copy");
}
