/*
 * Builds picture paths by volume number; volume 1's board is the one without a number.
 */
#include "learning/volume_look.h"

std::string volumeBookPicture(int volume) {
  return "stage/belajar" + std::to_string(volume) + ".png";
}

std::string volumeBoardPicture(int volume) {
  return volume == 1 ? "belajar/panelAtas.png"
                     : "belajar/panelAtas" + std::to_string(volume) + ".png";
}
