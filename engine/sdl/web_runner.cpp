/*
 * Runs the app on a browser canvas, one callback at a time. start() builds the display in order
 * (session, window, SDL renderer, picture renderer, events), launches the app and registers the
 * frame callback. Each frame then drains the events, settles visibility, steps the director,
 * draws, and hands the view back to the events for the next touches. The page's own calls (resize,
 * back, covered) come in between frames, and stop() ends the loop once.
 */
#include "engine/sdl/web_runner.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

#include "engine/layer.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_session.h"
#include "engine/sdl/web_text_field.h"
#include "engine/sdl/window_events.h"

namespace engine::sdl {

// The members' order matters: the session comes first, so it is destroyed last, after everything
// that was made under it.
struct WebRunner::Display {
  SdlSession session = displaySession();
  SDL_Window* window = nullptr;
  SDL_Renderer* target = nullptr;
  bool software = false;  // SDL's software renderer, drawing into the canvas's pixels
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<WindowEvents> events;
  WebTextField textField;

  // The picture renderer draws through the SDL renderer, which belongs to the window, so they go
  // in that order. Either pointer is still null when start() gave up early.
  ~Display() {
    renderer.reset();
    if (target) SDL_DestroyRenderer(target);
    if (window) SDL_DestroyWindow(window);
  }
};

namespace {

// WebGL where the browser has it, SDL's software renderer (its pixels put on the canvas each
// frame) otherwise or when asked for.
SDL_Renderer* openRenderer(SDL_Window* window, bool software, Log& log) {
  if (!software) {
    if (SDL_Renderer* gl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
      log.printf("window: drawing with WebGL");
      return gl;
    }
    log.printf("window: no WebGL here (%s); drawing in software", SDL_GetError());
  } else {
    log.printf("window: drawing in software");
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

Size sizeOf(int width, int height) {
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

double pageSeconds() {
  return emscripten_get_now() / 1000.0;
}

WebRunner::WebRunner(Services services, WebOptions options)
    : services_(services), options_(std::move(options)), director_(services_, options_.frameSize) {}

WebRunner::~WebRunner() = default;

// The frame callback keeps `this` and the events keep a reference to `app`, so both must outlive
// this call and last as long as the frames run.
bool WebRunner::start(Application& app) {
  Log& log = services_.log;
  display_ = std::make_unique<Display>();
  if (!display_->session.ok()) {
    log.printf("window: cannot start the display (%s)", display_->session.error().c_str());
    return false;
  }
  // The canvas's pixels are the window's: the page has already sized them for the device, so
  // SDL is not to scale them again by the pixel ratio.
  display_->window = SDL_CreateWindow("Hijaiyah", 0, 0, static_cast<int>(options_.frameSize.width),
                                      static_cast<int>(options_.frameSize.height), 0);
  if (!display_->window) {
    log.printf("window: cannot open the canvas (%s)", SDL_GetError());
    return false;
  }
  display_->target = openRenderer(display_->window, options_.software, log);
  if (!display_->target) {
    log.printf("window: cannot draw in the canvas (%s)", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  // The flags are asked of the renderer itself, not taken from the option, because openRenderer()
  // can fall back to software unasked.
  display_->software = SDL_GetRendererInfo(display_->target, &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  display_->renderer =
      std::make_unique<SdlRenderer>(display_->target, services_.assets, services_.log);
  display_->events = std::make_unique<WindowEvents>(director_, app);
  display_->events->leaveTypingToThePage();
  if (!app.applicationDidFinishLaunching(director_)) return false;
  // Taken after the launch, so that the time the app spent loading is not counted in its first
  // step.
  lastFrame_ = pageSeconds();
  // 0 frames a second: one frame per animation callback of the browser.
  emscripten_set_main_loop_arg(&WebRunner::frame, this, 0, 0);
  return true;
}

void WebRunner::frame(void* runner) {
  static_cast<WebRunner*>(runner)->runFrame();
}

void WebRunner::runFrame() {
  if (stopped_) return;
  WindowEvents& events = *display_->events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) events.handle(event);
  events.settle();
  const double now = pageSeconds();
  // A callback 16 ms after the last one steps 0.016 s; one that comes after a minute steps only
  // kMaxStep.
  const double step = std::min(now - lastFrame_, FramePacer::kMaxStep);
  // Updated before the background check below, so that time spent covered does not pile up into
  // the first step afterwards.
  lastFrame_ = now;
  if (options_.beforeFrame) options_.beforeFrame(now);
  if (director_.hasEnded() || events.closed()) return stop();
  if (events.inBackground()) return;
  director_.step(step);
  // The step itself can end the app, and then nothing more is drawn.
  if (director_.hasEnded()) return stop();
  display_->textField.follow(director_);
  SdlRenderer& renderer = *display_->renderer;
  if (events.takeRepaint()) renderer.invalidate();
  // The software renderer's surface is made anew when the canvas is resized: the renderer
  // writes some of it straight there.
  if (display_->software) renderer.drawsInto(SDL_GetWindowSurface(display_->window));
  if (renderer.drawFrame(director_)) {
    SDL_RenderPresent(display_->target);
    if (!firstFrameShown_ && options_.afterFirstFrame) options_.afterFirstFrame();
    firstFrameShown_ = true;
  }
  // Read again each frame, drawn or not, because a resize changes the sizes that touches are
  // converted with.
  int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(display_->window, &pointsW, &pointsH);
  SDL_GetRendererOutputSize(display_->target, &pixelsW, &pixelsH);
  events.setView(renderer.view(), sizeOf(pointsW, pointsH), sizeOf(pixelsW, pixelsH));
}

// Does nothing before the window is there or for an empty size. The invalidation makes the next
// frame draw even if the scene has not changed.
void WebRunner::resize(int width, int height) {
  if (!display_ || !display_->window || width <= 0 || height <= 0) return;
  SDL_SetWindowSize(display_->window, width, height);
  if (display_->renderer) display_->renderer->invalidate();
}

void WebRunner::back() {
  if (!stopped_) director_.keyReleased(kKeyBack);
}

// Only notes the state; the app is told when the next frame settles the events.
void WebRunner::setCovered(bool covered) {
  if (display_ && display_->events) display_->events->setCovered(covered);
}

void WebRunner::stop() {
  if (stopped_) return;
  stopped_ = true;
  emscripten_cancel_main_loop();
  if (options_.ended) options_.ended();
}

}  // namespace engine::sdl
