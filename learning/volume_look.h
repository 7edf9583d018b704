// How a volume looks wherever it is shown: its book, and the board that carries its title in
// the book's colour.
#pragma once

#include <string>

// "stage/belajar<volume>.png" (1-based), the book with its number on the cover.
std::string volumeBookPicture(int volume);
// The title board of chapter selection and the lesson: volume 1 keeps its purple board
// "belajar/panelAtas.png", a later volume has "belajar/panelAtas<volume>.png".
std::string volumeBoardPicture(int volume);
