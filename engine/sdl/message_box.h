// A failure told in a box on the screen, for a program started from a menu, whose standard
// error nobody reads. The box is shown by a process of its own, so the program that failed ends
// at once with its status while the box stays up until it is closed.
#pragma once

#include <string>

namespace engine::sdl {

// Shows `text` under `title` in SDL's simple error box; nothing when there is no display.
void showErrorBoxApart(const std::string& title, const std::string& text);

}  // namespace engine::sdl
