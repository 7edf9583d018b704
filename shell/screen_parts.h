// What each screen needs of the asset tree before it opens, by the names of the parts in which
// a web page fetches the tree behind the splash (web/asset-parts.txt orders them and says which
// files each holds). A part name may end in * for every part it begins: "juz*" is every voice.
// On the desktop every part is there from the start and no screen waits.
#pragma once

#include <string>
#include <vector>

// The parts the screen of that class name needs, the lesson's own page's voices included (the
// page and volume of the process-wide variables). A screen the table does not know needs the
// whole tree.
std::vector<std::string> screenParts(const std::string& screen);
