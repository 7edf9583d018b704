#include "engine/sdl/window_runner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/full_screen.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_session.h"
#include "engine/sdl/shot.h"
#include "engine/sdl/software_gl.h"
#include "engine/sdl/window_events.h"

namespace engine::sdl {

namespace {

constexpr int kLargeBlock = 128 * 1024;

using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

double secondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The app's wishes for the drawing surface; they matter when SDL draws through OpenGL.
void requestSurface(const SurfaceAttributes& a) {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisampling > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisampling);
}

RendererPtr softwareRenderer(SDL_Window* window) {
  // Straight onto the window's own pixels (shared memory under X11), not onto a texture of
  // yet another (software GL) renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return {SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE), &SDL_DestroyRenderer};
}

// SDL's hardware renderer with vsync where there is a graphics card, else its software one.
// Without a render node no OpenGL is touched at all; with one, a hardware renderer that turns
// out to draw on the processor is let go, its context with it.
RendererPtr openRenderer(SDL_Window* window, bool graphicsCard, Log& log) {
  if (!graphicsCard) {
    log.printf("window: no graphics card here; drawing in software");
    return softwareRenderer(window);
  }
  RendererPtr renderer{
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC),
      &SDL_DestroyRenderer};
  if (!renderer) {
    log.printf("window: no hardware renderer (%s); drawing in software", SDL_GetError());
    return softwareRenderer(window);
  }
  if (drawsOnProcessor(renderer.get())) {
    renderer.reset();
    log.printf("window: OpenGL is drawn on the processor here; drawing in software");
    return softwareRenderer(window);
  }
  return renderer;
}

Size sizeOf(int width, int height) {
  return {static_cast<float>(width), static_cast<float>(height)};
}

struct Display {
  WindowPtr window{nullptr, &SDL_DestroyWindow};
  RendererPtr renderer{nullptr, &SDL_DestroyRenderer};
};

WindowPtr createWindow(const WindowOptions& options, std::uint32_t flags) {
  return {SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                           static_cast<int>(options.frameSize.width),
                           static_cast<int>(options.frameSize.height),
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | flags),
          &SDL_DestroyWindow};
}

// The window at the frame size and its renderer; no window when either cannot be had. Where a
// graphics card can be there, the window is made for OpenGL from the start, so that SDL's OpenGL
// renderer need not make it again.
Display openDisplay(const WindowOptions& options, const SurfaceAttributes& surface, Log& log) {
  Display d;
  const bool graphicsCard = hasRenderNode();
  if (graphicsCard) {
    requestSurface(surface);
    d.window = createWindow(options, SDL_WINDOW_OPENGL);
  }
  if (!d.window) d.window = createWindow(options, 0);
  if (!d.window) {
    log.printf("window: cannot open a window (%s)", SDL_GetError());
    return d;
  }
  d.renderer = openRenderer(d.window.get(), graphicsCard, log);
  if (!d.renderer) {
    log.printf("window: cannot draw in the window (%s)", SDL_GetError());
    d.window.reset();
  }
  return d;
}

// The app's icon on the window, for the task bar and the window switcher; none when the
// picture cannot be read (logged).
void setIcon(SDL_Window* window, const std::string& path, Log& log) {
  SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
  if (!icon) {
    log.printf("window: no icon (%s)", path.empty() ? "missing from the assets" : IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Tells the events how the last frame was laid out, for mapping touches to the design.
void updateView(WindowEvents& events, const SdlRenderer& renderer, SDL_Window* window,
                SDL_Renderer* target) {
  int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(window, &pointsW, &pointsH);
  SDL_GetRendererOutputSize(target, &pixelsW, &pixelsH);
  events.setView(renderer.view(), sizeOf(pointsW, pointsH), sizeOf(pixelsW, pixelsH));
}

// Sleeps on the event queue while the app is in the background; returns once it is back (or
// the window closed).
void waitInBackground(WindowEvents& events) {
  while (events.inBackground() && !events.closed()) {
    SDL_Event event;
    if (SDL_WaitEvent(&event)) events.handle(event);
    while (SDL_PollEvent(&event)) events.handle(event);
    events.settle();
  }
}

}  // namespace

int WindowRunner::run(Application& app) {
  Log& log = services_.log;
  // A picture's decoded file and SDL's scratch pictures are freed as soon as they are used; at
  // the C library's default, once one large block has been freed the next ones come from the
  // heap and stay with the process after they are freed (7 MB for the main menu at 2400 x
  // 1080). Fixed at its starting value, every block that large goes back to the system.
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  const SdlSession session = displaySession();
  if (!session.ok()) {
    log.printf("window: cannot start the display (%s)", session.error().c_str());
    return 1;
  }
  Display display = openDisplay(options_, app.surfaceAttributes(), log);
  if (!display.window) return 1;
  Director director(services_, options_.frameSize);
  if (!runFrames(director, app, display.window.get(), display.renderer.get())) return kNotLaunched;
  if (!options_.shotOnExit.empty()) writeShot(director, services_.assets, options_.shotOnExit, log);
  return 0;
}

// The icon is for the task bar, and the rest waits for the first frame too.
void WindowRunner::afterFirstFrame(SDL_Window* window) {
  if (!options_.icon.empty())
    setIcon(window, services_.assets.fullPath(options_.icon), services_.log);
  if (options_.afterFirstFrame) options_.afterFirstFrame();
}

bool WindowRunner::runFrames(Director& director, Application& app, SDL_Window* window,
                             SDL_Renderer* target) {
  SdlRenderer renderer(target, services_.assets, services_.log);
  renderer.decodeAhead();
  SDL_RendererInfo info;
  const bool software =
      SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  WindowEvents events(director, app);
  if (!app.applicationDidFinishLaunching(director)) return false;
  FramePacer pacer;
  FullScreen fullScreen;
  pacer.start(secondsNow());
  bool firstFrameShown = false;
  while (!director.hasEnded() && !events.closed()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) events.handle(event);
    events.settle();
    if (events.inBackground()) {
      waitInBackground(events);
      pacer.start(secondsNow());
      continue;
    }
    if (events.closed()) break;
    if (events.takeFullScreenToggle()) fullScreen.toggle(window, services_.log);
    director.step(pacer.stepAt(secondsNow()));
    if (events.takeRepaint()) renderer.invalidate();
    // SDL's software renderer draws into the window's surface, made anew when the window's size
    // changes: the renderer writes some of it straight there.
    if (software) renderer.drawsInto(SDL_GetWindowSurface(window));
    // A frame the same as the one on show is not drawn again: a still screen costs little.
    if (renderer.drawFrame(director)) {
      SDL_RenderPresent(target);
      if (!firstFrameShown) afterFirstFrame(window);
      firstFrameShown = true;
    }
    updateView(events, renderer, window, target);
    const double wait = pacer.waitAfter(secondsNow());
    // A frame waiting on its pictures is drawn as soon as they are decoded, from the moment
    // they are: the screen comes in at its start.
    if (renderer.waitingForPictures() && renderer.waitForPictures(wait)) {
      pacer.start(secondsNow());
      continue;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  return true;
}

}  // namespace engine::sdl
