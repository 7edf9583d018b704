#include "engine/sdl/kept_copies.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::sdl {

namespace {

constexpr SDL_Color kUntouched{255, 255, 255, 255};
constexpr double kForever = 1e9;
// The blending in the key of a copy that holds only a picture's own pixels at a size.
constexpr int kOwnPixels = -1;

std::uint32_t packed(SDL_Color c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

// The whole pixels that points spanning `left`..`right` x `top`..`bottom` can touch, and one
// more all round for the smoothing of a turned picture's edges.
SDL_Rect around(float left, float top, float right, float bottom) {
  const int x = static_cast<int>(std::floor(left)) - 1;
  const int y = static_cast<int>(std::floor(top)) - 1;
  return {x, y, static_cast<int>(std::ceil(right)) + 1 - x,
          static_cast<int>(std::ceil(bottom)) + 1 - y};
}

SDL_Rect turnedBounds(const SDL_FRect& to, double angle) {
  const double turn = angle * M_PI / 180;
  const float cosine = static_cast<float>(std::abs(std::cos(turn)));
  const float sine = static_cast<float>(std::abs(std::sin(turn)));
  const float halfWidth = (to.w * cosine + to.h * sine) / 2;
  const float halfHeight = (to.w * sine + to.h * cosine) / 2;
  const float cx = to.x + to.w / 2, cy = to.y + to.h / 2;
  return around(cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight);
}

// A copy larger than `times` the whole output is not kept as it is: most of it would lie off
// the output. One as large as the output is worth its memory: the background of a 2400 x 1080
// window (10 MB) copied plainly costs a seventh of its scaled copy, and a faded one a quarter.
bool tooLarge(const SDL_Rect& box, SDL_Renderer* output, long times = 1) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(output, &width, &height);
  return box.w <= 0 || box.h <= 0 ||
         static_cast<long>(box.w) * box.h > times * static_cast<long>(width) * height;
}

// How many times the output an upright copy may be and still be kept whole. Drawing a picture
// that runs past the output's edge scaled, SDL's software renderer first scales the whole of it
// into a scratch picture: kept whole, a background a third larger than the window (as at most
// window sizes) costs 3 MB more than its part that shows, and is made without that scratch
// picture, 14 MB at 2400 x 1080. Larger than this, only the part that shows is kept.
constexpr long kWholeCopyLimit = 2;

// The part of the output that an upright copy into `to` covers, when the copy runs past the
// output's edge; nullopt when it lies wholly inside, and nothing when it misses the output. SDL's
// software renderer scales the whole of such a picture into a scratch picture on every draw before
// copying the part that shows (a background larger than the window cost nine tenths of the main
// menu's frame), so it is kept as that part alone. The copy's whole pixels start where SDL puts
// them, at the whole part of its corner.
std::optional<SDL_Rect> shownPart(const SDL_FRect& to, SDL_Renderer* output) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(output, &width, &height);
  const SDL_Rect covered{static_cast<int>(to.x), static_cast<int>(to.y),
                         static_cast<int>(std::lround(to.w)), static_cast<int>(std::lround(to.h))};
  if (covered.x >= 0 && covered.y >= 0 && covered.x + covered.w <= width &&
      covered.y + covered.h <= height)
    return std::nullopt;
  const SDL_Rect whole{0, 0, width, height};
  SDL_Rect part{};
  if (!SDL_IntersectRect(&covered, &whole, &part)) return SDL_Rect{};
  return part;
}

// Whether a turned draw into `box` comes out the same in a copy of the box. SDL rounds a turned
// picture's corners toward zero: one that reaches over the output's top or left edge lands a
// pixel off from where it lands in the copy, so it is drawn as asked.
bool keepsItsPlace(const SDL_Rect& box) {
  return box.x >= 0 && box.y >= 0;
}

// Only these two leave what lies under a see-through pixel as it is, which the transparent
// margin of a turned copy relies on.
bool keepable(SDL_BlendMode blend) {
  return blend == SDL_BLENDMODE_NONE || blend == SDL_BLENDMODE_BLEND;
}

}  // namespace

KeptCopies::~KeptCopies() {
  if (!lockedSources_.empty()) ahead_->waitForAll(kForever);
  for (auto& [key, copy] : copies_) {
    scalingEnded(copy);
    if (copy.drawn) SDL_DestroyTexture(copy.drawn);
  }
}

KeptCopy KeptCopies::copy(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color modulation,
                          const SDL_Rect& from, const SDL_FRect& to, double angle,
                          SDL_RendererFlip flip, bool sourceGone) {
  if (!keepable(blend)) return {};
  // An upright copy covers its own whole pixels wherever it stands, and is kept at any place;
  // one far larger than the output keeps only the part that shows, where it stands; a turned one
  // is drawn into its bounds at the same fraction of a pixel as asked.
  const bool upright = angle == 0;
  const SDL_Rect whole{0, 0, static_cast<int>(std::lround(to.w)),
                       static_cast<int>(std::lround(to.h))};
  const std::optional<SDL_Rect> shown =
      upright && tooLarge(whole, target_, kWholeCopyLimit) ? shownPart(to, target_) : std::nullopt;
  const bool clipped = shown.has_value();
  const SDL_Rect box = clipped ? *shown : upright ? whole : turnedBounds(to, angle);
  if (tooLarge(box, target_, upright ? kWholeCopyLimit : 1) || (!upright && !keepsItsPlace(box)))
    return {};
  const bool placed = clipped || !upright;
  const SDL_FRect inBox{placed ? to.x - static_cast<float>(box.x) : 0,
                        placed ? to.y - static_cast<float>(box.y) : 0, to.w, to.h};
  Key key{texture, blend, packed(modulation), {from.x, from.y, from.w, from.h}, {}, {}};
  key.shape = {inBox.x,
               inBox.y,
               inBox.w,
               inBox.h,
               static_cast<float>(angle),
               static_cast<float>(flip),
               static_cast<float>(clipped ? box.x : 0),
               static_cast<float>(clipped ? box.y : 0),
               static_cast<float>(clipped ? box.w : 0),
               static_cast<float>(clipped ? box.h : 0)};
  const SDL_FRect at =
      placed ? SDL_FRect{static_cast<float>(box.x), static_cast<float>(box.y),
                         static_cast<float>(box.w), static_cast<float>(box.h)}
             : SDL_FRect{to.x, to.y, static_cast<float>(box.w), static_cast<float>(box.h)};
  if (sourceGone) {
    const KeptCopy whole = existing(key, at);
    if (whole.texture || !upright || clipped) return whole;
    Key own{texture, kOwnPixels, packed(kUntouched), {from.x, from.y, from.w, from.h}, {}, {}};
    own.shape = {
        0, 0, static_cast<float>(box.w), static_cast<float>(box.h), 0, static_cast<float>(flip)};
    return existing(own, at, true);
  }
  if (const auto found = copies_.find(key); found != copies_.end() && found->second.scaledFrom)
    return scaledAhead(texture, blend, from, to, box, key);
  // The first size a picture is drawn at (as its screen comes in) is scaled ahead.
  if (ahead_ && upright && !clipped && flip == SDL_FLIP_NONE &&
      packed(modulation) == packed(kUntouched) && !scaledOnce_.count(texture)) {
    if (!budget_.take(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4))
      return {nullptr, {}, false, true};
    scaledOnce_.insert(texture);
    const KeptCopy ahead = scaledAhead(texture, blend, from, to, box, key);
    if (ahead.waiting || ahead.texture) return ahead;
  }
  Copy* kept = steady(key);
  if (!kept) return upright && !clipped ? ownPixels(texture, from, to, box, flip) : KeptCopy{};
  if (!kept->drawn)
    kept->drawn = make(
        texture, modulation, box.w, box.h, upright ? blend : SDL_BLENDMODE_BLEND,
        [&] { return SDL_RenderCopyExF(target_, texture, &from, &inBox, angle, nullptr, flip); });
  if (!kept->drawn) return {};
  return {kept->drawn, at};
}

KeptCopy KeptCopies::scaledAhead(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& from,
                                 const SDL_FRect& to, const SDL_Rect& box, const Key& key) {
  auto [it, added] = copies_.try_emplace(key);
  Copy& copy = it->second;
  if (added) copy.firstFrame = frame_;
  copy.lastFrame = frame_;
  if (added && !startScaling(texture, from, box, copy)) {
    copies_.erase(it);  // drawn as asked, and kept in the usual way
    return {};
  }
  if (!scalingEnded(copy)) return {nullptr, {}, false, true};
  if (!copy.drawn) return {};
  SDL_SetTextureBlendMode(copy.drawn, blend);
  return {copy.drawn, {to.x, to.y, static_cast<float>(box.w), static_cast<float>(box.h)}};
}

bool KeptCopies::startScaling(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& box,
                              Copy& copy) {
  PixelTarget source, target;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &source.width, &source.height) != 0) return false;
  const bool sourceLocked = lockedSources_.count(texture) > 0;
  if (!sourceLocked && SDL_LockTexture(texture, nullptr, &source.pixels, &source.pitch) != 0)
    return false;
  if (sourceLocked) source = sources_[texture];
  copy.drawn = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 box.w, box.h);
  target.width = box.w;
  target.height = box.h;
  if (!copy.drawn || SDL_LockTexture(copy.drawn, nullptr, &target.pixels, &target.pitch) != 0) {
    if (copy.drawn) SDL_DestroyTexture(copy.drawn);
    copy.drawn = nullptr;
    if (!sourceLocked) SDL_UnlockTexture(texture);
    return false;
  }
  sources_[texture] = source;
  ++lockedSources_[texture];
  copy.scaledFrom = texture;
  copy.job = "kept copy " + std::to_string(++jobs_);
  ahead_->scale(copy.job, source, {from.x, from.y, from.w, from.h}, target);
  return true;
}

bool KeptCopies::scalingEnded(Copy& copy) {
  if (!copy.scaledFrom) return true;
  DecodeOutcome outcome;
  if (!ahead_->take(copy.job, outcome)) return false;
  SDL_UnlockTexture(copy.drawn);
  if (--lockedSources_[copy.scaledFrom] == 0) {
    SDL_UnlockTexture(copy.scaledFrom);
    lockedSources_.erase(copy.scaledFrom);
    sources_.erase(copy.scaledFrom);
  }
  copy.scaledFrom = nullptr;
  if (!outcome.error.empty()) {
    SDL_DestroyTexture(copy.drawn);
    copy.drawn = nullptr;
  }
  return true;
}

KeptCopy KeptCopies::ownPixels(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& to,
                               const SDL_Rect& box, SDL_RendererFlip flip) {
  if (box.w == from.w && box.h == from.h && flip == SDL_FLIP_NONE) return {};
  // Told apart from every whole draw by a blending of its own.
  Key key{texture, kOwnPixels, packed(kUntouched), {from.x, from.y, from.w, from.h}, {}, {}};
  key.shape = {
      0, 0, static_cast<float>(box.w), static_cast<float>(box.h), 0, static_cast<float>(flip)};
  Copy* kept = steady(key);
  if (!kept) return {};
  if (!kept->drawn) {
    const SDL_FRect inBox{0, 0, static_cast<float>(box.w), static_cast<float>(box.h)};
    kept->drawn = make(texture, kUntouched, box.w, box.h, SDL_BLENDMODE_NONE, [&] {
      return SDL_RenderCopyExF(target_, texture, &from, &inBox, 0, nullptr, flip);
    });
  }
  if (!kept->drawn) return {};
  return {kept->drawn, {to.x, to.y, static_cast<float>(box.w), static_cast<float>(box.h)}, true};
}

KeptCopy KeptCopies::quad(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color modulation,
                          const SDL_Vertex (&corners)[4], bool sourceGone) {
  if (!keepable(blend)) return {};
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const SDL_Vertex& v : corners) {
    left = std::min(left, v.position.x);
    top = std::min(top, v.position.y);
    right = std::max(right, v.position.x);
    bottom = std::max(bottom, v.position.y);
  }
  const SDL_Rect box = around(left, top, right, bottom);
  if (tooLarge(box, target_) || !keepsItsPlace(box)) return {};
  Key key{texture, blend, packed(modulation), {}, {}, {}};
  SDL_Vertex inBox[4];
  for (int i = 0; i < 4; ++i) {
    inBox[i] = corners[i];
    inBox[i].position.x -= static_cast<float>(box.x);
    inBox[i].position.y -= static_cast<float>(box.y);
    key.shape[4 * i] = inBox[i].position.x;
    key.shape[4 * i + 1] = inBox[i].position.y;
    key.shape[4 * i + 2] = inBox[i].tex_coord.x;
    key.shape[4 * i + 3] = inBox[i].tex_coord.y;
    key.colours[i] = packed(inBox[i].color);
  }
  const SDL_FRect at{static_cast<float>(box.x), static_cast<float>(box.y),
                     static_cast<float>(box.w), static_cast<float>(box.h)};
  if (sourceGone) return existing(key, at);
  Copy* kept = steady(key);
  if (!kept) return {};
  if (!kept->drawn) {
    static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    kept->drawn = make(texture, modulation, box.w, box.h, SDL_BLENDMODE_BLEND, [&] {
      return SDL_RenderGeometry(target_, texture, inBox, 4, kTriangles, 6);
    });
  }
  if (!kept->drawn) return {};
  return {kept->drawn, at};
}

void KeptCopies::moveCopies(SDL_Texture* from, SDL_Texture* to) {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->first.texture != from) {
      ++it;
      continue;
    }
    auto node = copies_.extract(it++);
    node.key().texture = to;
    const auto placed = copies_.insert(std::move(node));
    // One the stand-in had from before is older than this one: this one stays.
    if (!placed.inserted) {
      if (placed.position->second.drawn) SDL_DestroyTexture(placed.position->second.drawn);
      placed.position->second = placed.node.mapped();
    }
  }
  scaledOnce_.erase(from);
}

void KeptCopies::endFrame() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    // One still being scaled is let go once its scaling has ended.
    if (it->second.lastFrame == frame_ || !scalingEnded(it->second)) {
      ++it;
      continue;
    }
    if (it->second.drawn) SDL_DestroyTexture(it->second.drawn);
    it = copies_.erase(it);
  }
  ++frame_;
  budget_.endFrame();
}

std::size_t KeptCopies::size() const {
  return static_cast<std::size_t>(
      std::count_if(copies_.begin(), copies_.end(), [](const auto& c) { return c.second.drawn; }));
}

std::size_t KeptCopies::pixels() const {
  std::size_t total = 0;
  for (const auto& [key, copy] : copies_) {
    int width = 0, height = 0;
    if (copy.drawn && SDL_QueryTexture(copy.drawn, nullptr, nullptr, &width, &height) == 0)
      total += static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
  return total;
}

KeptCopies::Copy* KeptCopies::steady(const Key& key) {
  auto [it, added] = copies_.try_emplace(key);
  Copy& copy = it->second;
  if (added) copy.firstFrame = frame_;
  copy.lastFrame = frame_;
  return copy.firstFrame < frame_ ? &copy : nullptr;
}

KeptCopy KeptCopies::existing(const Key& key, const SDL_FRect& at, bool ownPixels) {
  const auto found = copies_.find(key);
  if (found == copies_.end() || !found->second.drawn || found->second.scaledFrom) return {};
  found->second.lastFrame = frame_;
  return {found->second.drawn, at, ownPixels};
}

template <typename Draw>
SDL_Texture* KeptCopies::make(SDL_Texture* texture, SDL_Color modulation, int width, int height,
                              SDL_BlendMode blend, const Draw& draw) {
  SDL_Texture* kept =
      SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!kept) return nullptr;
  // The texels as the draw would blend them, tint and opacity applied, alpha and all: unblended
  // over nothing, so the final copy blends them into the output exactly once.
  SDL_BlendMode ownBlend;
  Uint8 r, g, b, a;
  SDL_GetTextureBlendMode(texture, &ownBlend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, modulation.r, modulation.g, modulation.b);
  SDL_SetTextureAlphaMod(texture, modulation.a);
  SDL_Texture* before = SDL_GetRenderTarget(target_);
  SDL_SetRenderTarget(target_, kept);
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 0);
  const bool drawn = SDL_RenderClear(target_) == 0 && draw() == 0;
  SDL_SetRenderTarget(target_, before);
  SDL_SetTextureBlendMode(texture, ownBlend);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  if (!drawn) {
    SDL_DestroyTexture(kept);
    return nullptr;
  }
  SDL_SetTextureBlendMode(kept, blend);
  return kept;
}

}  // namespace engine::sdl
