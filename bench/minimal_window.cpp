// The reference for the desktop measurements: the least an SDL2 program does to keep a window
// of a given size on screen at 60 frames a second with the renderer the app uses where there is
// no graphics card (SDL's software renderer, straight onto the window's pixels): each frame
// cleared and presented, the next one waited for on the same 1/60 s schedule as the app's.
//
//   minimal_window [WIDTHxHEIGHT [SECONDS]]   (default 1280x768, until the window is closed)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  int width = 1280, height = 768;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "usage: minimal_window [WIDTHxHEIGHT [SECONDS]]\n");
    return 2;
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  const Uint64 perSecond = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 due = start;
  for (bool open = true; open;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) open = open && event.type != SDL_QUIT;
    SDL_SetRenderDrawColor(renderer, 90, 170, 230, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    due += perSecond / 60;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / perSecond));
    if (seconds > 0 && static_cast<double>(now - start) >= seconds * static_cast<double>(perSecond))
      break;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
