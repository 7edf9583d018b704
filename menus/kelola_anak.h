// `KelolaAnak`, the parents' page of children, opened from the settings page behind the gate
// (`kelola_anak`). A row for each child: their character, their name, "Ubah nama"
// (`ubah_nama_N`) and, while another child remains, "Hapus" (`hapus_anak_N`). "Tambah anak"
// (`tambah_anak`) opens a board with a field for the name, typed on the keyboard, and the boy
// (`pilih_laki`) and the girl (`pilih_perempuan`) that save the child; at kMostChildren it says
// there is no room and opens nothing. Renaming opens the same field with "Simpan"
// (`simpan_nama`). Removing asks twice (`ya_hapus_anak`), the second time saying that the
// child's history goes with them. A name the rules refuse stays on the board, and why shows
// under it. Back closes an open board; otherwise it leads, once, back to the settings page.
//
// Typing: the keyboard is asked for while a board with the field is open, and given back when
// it closes or the page leaves. Backspace takes away the last character.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/children.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "shell/screen.h"

class KelolaAnak : public Screen {
 public:
  static engine::ScenePtr createScene(engine::Director& director) {
    return sceneWith<KelolaAnak>(director);
  }
  explicit KelolaAnak(engine::Director& director) : Screen(director) {}

  void askForNewChild();
  void askForNewName(const engine::Child& child);
  void askToRemove(const engine::Child& child);
  void goBack();

  void onKeyReleased(engine::KeyEvent& event) override;
  void onTextTyped(engine::TextEvent& event) override;
  void onExit() override;

 protected:
  void build() override;

 private:
  void showList();
  void addRow(engine::Node& list, const engine::Child& child, float y, bool removable, int index);
  void addAddButton(int count);

  // The board over the page; the page's buttons take no touches while it is open.
  engine::Node& openBoard(const std::string& heading);
  void closeBoard();
  void addFieldTo(engine::Node& board, const std::string& current);
  void showTyped();
  void showRefusal(const std::string& why);
  engine::ButtonPtr addBoardButton(engine::Node& board, const std::string& picture,
                                   const std::string& pressed, const std::string& name,
                                   engine::Vec2 at, std::function<void()> handler);

  void save(int character);
  void saveName(int number);
  void confirmRemoval(const engine::Child& child);
  void forget(const engine::Child& child);
  void setPageTouchable(bool touchable);

  engine::NodePtr list_;
  engine::ButtonPtr btnAdd_, btnBack_;
  std::vector<engine::ButtonPtr> rowButtons_;
  engine::NodePtr shade_;
  engine::NodePtr board_;
  engine::NodePtr field_;
  engine::NodePtr typedLine_;
  engine::LabelPtr refusal_;
  std::string typed_;
  bool typing_ = false;
};
