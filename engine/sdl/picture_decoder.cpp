/*
 * Decodes and scales pictures into memory the caller owns, either at once on the calling thread or
 * queued for one worker thread. A queued job is a name and a closure; the worker takes jobs in the
 * order they were added, runs each without holding the mutex and files the outcome under its name,
 * where the caller collects it. The mutex guards the queue, the running count, the outcomes and
 * the ending flag.
 */
#include "engine/sdl/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

namespace engine::sdl {

namespace {

// In ARGB8888 the alpha is the top byte of the 32-bit value: 0xFF102030 passes, and the first
// pixel like 0x80102030 ends the search.
bool allOpaque(const PixelTarget& t) {
  for (int y = 0; y < t.height; ++y) {
    // The pitch counts bytes and may exceed width * 4, so rows are stepped in bytes before the
    // cast to pixels.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(t.pixels) + y * t.pitch);
    for (int x = 0; x < t.width; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

// The file's pixels converted into the target; false when SDL cannot convert them.
bool convertInto(SDL_Surface* file, const PixelTarget& t) {
  // The target's size is used to read the file's pixels as well, so the two must match; decodeInto
  // checks that first.
  if (SDL_ConvertPixels(t.width, t.height, file->format->format, file->pixels, file->pitch,
                        SDL_PIXELFORMAT_ARGB8888, t.pixels, t.pitch) == 0)
    return true;
  // A paletted file: through a surface of the target's format.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  const bool copied =
      SDL_ConvertPixels(t.width, t.height, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                        SDL_PIXELFORMAT_ARGB8888, t.pixels, t.pitch) == 0;
  SDL_FreeSurface(argb);
  return copied;
}

}  // namespace

DecodeOutcome decodeInto(const std::string& path, const PixelTarget& target) {
  SDL_Surface* file = IMG_Load(path.c_str());
  if (!file) return {IMG_GetError()};
  DecodeOutcome outcome;
  // A larger target would make the conversion read past the file's pixels.
  if (file->w != target.width || file->h != target.height)
    outcome.error = "its size is not the size its header gives";
  else if (!convertInto(file, target))
    outcome.error = SDL_GetError();
  else
    outcome.opaque = allOpaque(target);
  SDL_FreeSurface(file);
  return outcome;
}

DecodeOutcome scaleInto(const PixelTarget& source, const PixelRect& from,
                        const PixelTarget& target) {
  // Both surfaces wrap the callers' pixels without copying, so the stretch writes straight into
  // the target and freeing the surfaces leaves the pixels alone.
  SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(source.pixels, source.width, source.height,
                                                       32, source.pitch, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(target.pixels, target.width, target.height,
                                                        32, target.pitch, SDL_PIXELFORMAT_ARGB8888);
  DecodeOutcome outcome;
  const SDL_Rect part{from.x, from.y, from.w, from.h};
  // The same smoothing SDL's software renderer applies when it copies a picture scaled.
  if (!in || !out || SDL_SoftStretchLinear(in, &part, out, nullptr) != 0)
    outcome.error = SDL_GetError();
  SDL_FreeSurface(out);
  SDL_FreeSurface(in);
  return outcome;
}

PictureDecoder::PictureDecoder() {
  // The PNG reader is set up here, once, not by two threads at the same time.
  IMG_Init(IMG_INIT_PNG);
  worker_ = std::thread([this] {
    work();
    // SDL keeps a thread's error text for it; a thread SDL did not start frees it itself.
    SDL_TLSCleanup();
  });
}

PictureDecoder::~PictureDecoder() {
  {
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    std::lock_guard lock(mutex_);
    ending_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void PictureDecoder::decode(const std::string& path, const PixelTarget& target) {
  // The closure copies the path and the target's description, not the pixels, and so may outlive
  // this call's arguments.
  add({path, [path, target] { return decodeInto(path, target); }});
}

void PictureDecoder::scale(const std::string& name, const PixelTarget& source,
                           const PixelRect& from, const PixelTarget& target) {
  add({name, [source, from, target] { return scaleInto(source, from, target); }});
}

void PictureDecoder::add(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

bool PictureDecoder::take(const std::string& name, DecodeOutcome& outcome) {
  std::lock_guard lock(mutex_);
  const auto found = done_.find(name);
  // Also the answer for a name never queued or already taken; `outcome` is then left as it was.
  if (found == done_.end()) return false;
  outcome = std::move(found->second);
  done_.erase(found);
  return true;
}

bool PictureDecoder::waitForAll(double seconds) {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the job in hand has already left it and shows only in running_.
  return decoded_.wait_for(lock, std::chrono::duration<double>(seconds),
                           [this] { return jobs_.empty() && running_ == 0; });
}

void PictureDecoder::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
    if (ending_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Counted under the same lock as the removal, so waitForAll never sees the job in neither
    // place.
    ++running_;
    lock.unlock();
    DecodeOutcome outcome = job.work();
    lock.lock();
    --running_;
    // An outcome not yet taken under the same name is replaced.
    done_[job.name] = std::move(outcome);
    decoded_.notify_all();
  }
}

}  // namespace engine::sdl
