#include "engine/sdl/message_box.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace engine::sdl {

void showErrorBoxApart(const std::string& title, const std::string& text) {
  if (fork() != 0) return;  // the caller goes on (also when no process could be made)
  // Out of the caller's session and off everything it had open, so that whoever waits for the
  // caller's output or its terminal is not kept waiting for the box.
  setsid();
  close_range(STDERR_FILENO + 1, ~0U, 0);
  const int nowhere = open("/dev/null", O_RDWR);
  if (nowhere >= 0) {
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nowhere, fd);
    if (nowhere > STDERR_FILENO) close(nowhere);
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
  _exit(0);
}

}  // namespace engine::sdl
