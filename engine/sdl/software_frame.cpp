#include "engine/sdl/software_frame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string_view>
#include <vector>

#include "engine/file_writer.h"

namespace engine::sdl {

namespace {

using Bytes = std::vector<unsigned char>;

// A write-only SDL stream that appends to bytes in memory: the PNG is encoded there first, so
// that writing the file is one step whose every failure (a full disk, a failed close) is seen.
SDL_RWops* memorySink(Bytes& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto& out = *static_cast<Bytes*>(self->hidden.unknown.data1);
    const auto* first = static_cast<const unsigned char*>(data);
    out.insert(out.end(), first, first + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

SoftwareFrame::SoftwareFrame(Size pixels, Assets& assets, Log& log) : log_(log), session_(0) {
  if (!session_.ok()) {
    log_.printf("software frame: %s", session_.error().c_str());
    return;
  }
  const int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
  // The software renderer's own format: its blits need no conversion.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) target_ = SDL_CreateSoftwareRenderer(surface_);
  if (!target_) {
    log_.printf("software frame %dx%d: %s", width, height, SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<SdlRenderer>(target_, assets, log);
  renderer_->drawsInto(surface_);
}

SoftwareFrame::~SoftwareFrame() {
  renderer_.reset();  // its textures belong to the renderer below
  if (target_) SDL_DestroyRenderer(target_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareFrame::draw(Director& director) {
  if (!renderer_) return;
  renderer_->invalidate();  // the picture is read after each draw, so it always gets one
  renderer_->drawFrame(director);
  SDL_RenderFlush(target_);
}

bool SoftwareFrame::drawChanges(Director& director) {
  if (!renderer_ || !renderer_->drawFrame(director)) return false;
  SDL_RenderFlush(target_);
  return true;
}

Result<void> SoftwareFrame::savePng(const std::string& path) {
  if (!surface_) return Failure{"no picture"};
  Bytes png;
  SDL_RWops* sink = memorySink(png);
  if (!sink || IMG_SavePNG_RW(surface_, sink, 1) != 0) {
    Failure failure{IMG_GetError()};
    log_.printf("shot: could not encode %s (%s)", path.c_str(), failure.reason.c_str());
    return failure;
  }
  auto written = writeOrdinaryFile(
      path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  if (!written)
    log_.printf("shot: could not write %s (%s)", path.c_str(), written.reason().c_str());
  return written;
}

}  // namespace engine::sdl
