// `PilihJilid`, the volume choice between the main menu and chapter selection: one book for
// each volume of the catalogue (`jilid_1`, `jilid_2`, ...), the first at the right as the
// pages of a volume run. The books come in one after another, each reading its title as it
// comes. Every book opens its volume's chapter selection; a book shows a small star
// (`bintang_N`) once the child knows most of the volume before it (learning/volume_star.h).
// The back item or the Back key returns to the main menu.
#pragma once

#include <vector>

#include "engine/button.h"
#include "shell/screen.h"

class PilihJilid : public Screen {
 public:
  static engine::ScenePtr createScene(engine::Director& director) {
    return sceneWith<PilihJilid>(director);
  }
  explicit PilihJilid(engine::Director& director) : Screen(director) {}

  // The sender's tag is the 0-based volume index.
  void bookClick(engine::Node& sender);
  void backCallBack();

 protected:
  void build() override;

 private:
  // The catalogue's volumes, at most as many as there are books; an empty array when it
  // cannot be read.
  engine::Value readVolumes();
  void addTitleBoard();
  void addBooks(const engine::Value& volumes);
  void addStar(engine::Node& book, const engine::Value& volumes, int volume);

  engine::MenuItemPtr backItem;
};
