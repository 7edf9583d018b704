// Preloaded into a program by first_frame_launcher: when the program presents its first frame,
// the steady-clock time (nanoseconds) is written to the descriptor named by
// HIJAIYAH_FIRST_FRAME_FD and the program ends there. Works the same on any SDL2 program.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  real(renderer);
  const char* fd = std::getenv("HIJAIYAH_FIRST_FRAME_FD");
  if (!fd) return;
  const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
  const std::string line = std::to_string(now) + "\n";
  if (write(std::atoi(fd), line.data(), line.size()) < 0) _exit(3);
  _exit(0);
}
