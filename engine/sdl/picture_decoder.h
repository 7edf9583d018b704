// Picture files decoded on a thread of their own, straight into pixels the caller holds (a
// locked texture's), so that a screen's first frame does not wait on PNG decoding: the window
// asks for what a frame needs, keeps the frame before on show until it is all decoded, and
// draws the new frame then, a frame's work like any other. Decoding writes only into the
// memory it was given; every renderer call stays on the caller's thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine::sdl {

// Where a picture is decoded to: 32-bit ARGB rows `pitch` bytes apart, `width` x `height`.
struct PixelTarget {
  void* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

// How many bytes of pictures a frame may start making ahead (beyond the first): a texture's
// memory is zeroed as it is made, on the frame's own time, some 3 ms for 8 MB. A screen coming
// in with more waits a frame or two longer instead.
inline constexpr std::size_t kAheadBytesPerFrame = 8u << 20;

// Counts what a frame starts making ahead against kAheadBytesPerFrame.
class AheadBudget {
 public:
  // Whether `bytes` more may be started this frame (always the first); counts them when so.
  bool take(std::size_t bytes) {
    if (used_ > 0 && used_ + bytes > kAheadBytesPerFrame) return false;
    used_ += bytes;
    return true;
  }
  void endFrame() { used_ = 0; }

 private:
  std::size_t used_ = 0;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct DecodeOutcome {
  std::string error;  // empty when the pixels hold the picture
  bool opaque = false;
};

// Decodes the file at `path` into `target` here and now; the file must have the target's size.
DecodeOutcome decodeInto(const std::string& path, const PixelTarget& target);
// Scales the part `from` of `source` to the whole of `target` here and now.
DecodeOutcome scaleInto(const PixelTarget& source, const PixelRect& from,
                        const PixelTarget& target);

class PictureDecoder {
 public:
  PictureDecoder();
  ~PictureDecoder();  // waits for the picture being decoded, drops those not begun
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Starts decoding `path` into `target`, which must stay valid until the outcome is taken.
  void decode(const std::string& path, const PixelTarget& target);
  // Starts scaling the part `from` of `source` to the whole of `target`, smoothed as SDL's
  // software renderer smooths a scaled picture; its outcome is taken by `name`. Both pixels must
  // stay valid until then.
  void scale(const std::string& name, const PixelTarget& source, const PixelRect& from,
             const PixelTarget& target);
  // Puts the outcome of `name` (a path decoded, a picture scaled) into `outcome` once it is
  // done, and forgets it; false while it is still under way.
  bool take(const std::string& name, DecodeOutcome& outcome);
  // Waits at most `seconds` for every picture asked for to be decoded; true when they are.
  bool waitForAll(double seconds);

 private:
  struct Job {
    std::string name;
    std::function<DecodeOutcome()> work;
  };
  void add(Job job);
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;     // a job was added, or the decoder ends
  std::condition_variable decoded_;  // a job finished
  std::deque<Job> jobs_;
  int running_ = 0;
  std::map<std::string, DecodeOutcome> done_;
  bool ending_ = false;
  std::thread worker_;
};

}  // namespace engine::sdl
