#include "engine/sdl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sdl/opaque_copy.h"

namespace engine::sdl {

namespace {

// SDL's structs have no operator==. The floats in the vertex version below are compared exactly,
// so a move by a fraction of a pixel counts as a change.
bool same(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool same(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && same(a.color, b.color) &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool untouched(const SDL_Color& c) {
  return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// These settings stay on the texture until set again, and several commands may share one texture,
// so they are set before each draw that depends on them.
void modulate(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color c) {
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

// Blends `colour` over the part of `rect` inside `clip`, straight into the pixels, as SDL's
// own blend does it: each channel becomes (dst × (255 − a) + c × a) / 255, the alpha too.
void shade(SDL_Surface* pixels, const SDL_FRect& rect, const SDL_Rect* clip, SDL_Color colour) {
  // Both edges are rounded and the size taken from them, so that rectangles sharing an edge meet
  // without gap or overlap: x 10.4 and w 5.2 give columns 10 to 16, six wide, where rounding w
  // alone would give five.
  SDL_Rect area{
      static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
      static_cast<int>(std::lround(rect.x + rect.w)) - static_cast<int>(std::lround(rect.x)),
      static_cast<int>(std::lround(rect.y + rect.h)) - static_cast<int>(std::lround(rect.y))};
  const SDL_Rect whole{0, 0, pixels->w, pixels->h};
  // The loops below write without bounds checks, so the area must lie within the surface.
  if (!SDL_IntersectRect(&area, &whole, &area)) return;
  if (clip && !SDL_IntersectRect(&area, clip, &area)) return;
  const unsigned a = colour.a;
  const Uint16 keep = static_cast<Uint16>(255 - a);
  // What the colour adds to each byte of a row, in memory order: blue, green, red, alpha.
  const Uint8 add[4] = {static_cast<Uint8>(colour.b * a / 255),
                        static_cast<Uint8>(colour.g * a / 255),
                        static_cast<Uint8>(colour.r * a / 255), static_cast<Uint8>(a)};
  // One row's worth of the colour, built once, lets the inner loop treat all bytes alike.
  std::vector<Uint8> added(static_cast<std::size_t>(area.w) * 4);
  for (std::size_t i = 0; i < added.size(); ++i) added[i] = add[i & 3];
  for (int y = area.y; y < area.y + area.h; ++y) {
    Uint8* row = static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch + area.x * 4;
    for (std::size_t i = 0; i < added.size(); ++i) {
      // x / 255 for x up to 255 × 255, in 16 bits so that the loop runs on vector lanes.
      const Uint16 x = static_cast<Uint16>(row[i] * keep);
      // With alpha 128, a byte of 200 under a channel of 100 becomes 200 × 127 / 255 = 99, plus
      // 50, so 149. The sum cannot pass 255: the first term is at most 255 − a and the second at
      // most a.
      row[i] = static_cast<Uint8>(static_cast<Uint16>((x + 1 + (x >> 8)) >> 8) + added[i]);
    }
  }
}

// Starts inside out, so that the first point sets all four sides. At least one point must be added
// before pixels(), as infinity has no int value.
struct Extent {
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  void add(float x, float y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  // Left 10.2 and right 19.5 give x 9 and width 12: pixels 10 to 19 and one more on either side.
  SDL_Rect pixels() const {
    const int x = static_cast<int>(std::floor(left)) - 1;
    const int y = static_cast<int>(std::floor(top)) - 1;
    return {x, y, static_cast<int>(std::ceil(right)) + 1 - x,
            static_cast<int>(std::ceil(bottom)) + 1 - y};
  }
};

// Each area is drawn in a pass over the list, which costs about as much as drawing this many
// pixels more: many small areas apart are cheaper drawn as one around them, a few large ones
// that overlap cheaper drawn as the pieces of their union.
constexpr long kPixelsAPass = 4096;

long pixelsOf(const std::vector<SDL_Rect>& areas) {
  long pixels = 0;
  for (const SDL_Rect& a : areas) pixels += static_cast<long>(a.w) * a.h;
  return pixels;
}

long costOf(const std::vector<SDL_Rect>& areas) {
  return pixelsOf(areas) + kPixelsAPass * static_cast<long>(areas.size());
}

// The pixels of all of `rects` as rectangles that do not overlap: bands between the rectangles'
// top and bottom edges, each cut into the runs that some rectangle covers, a band that runs as
// the one above it making that one taller.
std::vector<SDL_Rect> disjointUnion(const std::vector<SDL_Rect>& rects) {
  std::vector<int> edges;
  for (const SDL_Rect& r : rects) {
    edges.push_back(r.y);
    edges.push_back(r.y + r.h);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<SDL_Rect> pieces;
  std::vector<std::size_t> above;  // the pieces of the band above, to grow
  std::vector<std::pair<int, int>> runs, runsAbove;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int top = edges[i], bottom = edges[i + 1];
    runs.clear();
    for (const SDL_Rect& r : rects)
      if (r.y <= top && r.y + r.h >= bottom) runs.emplace_back(r.x, r.x + r.w);
    std::sort(runs.begin(), runs.end());
    std::size_t kept = 0;
    for (const auto& run : runs) {
      if (kept > 0 && run.first <= runs[kept - 1].second)
        runs[kept - 1].second = std::max(runs[kept - 1].second, run.second);
      else
        runs[kept++] = run;
    }
    runs.resize(kept);
    if (!runs.empty() && runs == runsAbove &&
        pieces[above.front()].y + pieces[above.front()].h == top) {
      for (const std::size_t piece : above) pieces[piece].h += bottom - top;
      continue;
    }
    above.clear();
    for (const auto& [left, right] : runs) {
      above.push_back(pieces.size());
      pieces.push_back({left, top, right - left, bottom - top});
    }
    runsAbove = runs;
  }
  return pieces;
}

// Adds `r` to `areas`, joining it with every area it overlaps, so that they stay apart.
void addJoined(std::vector<SDL_Rect>& areas, SDL_Rect r) {
  // The search starts again after each join, because the grown rectangle may now reach an area
  // already passed, and the erase has invalidated the iterator. Areas 0–10 and 20–30 with a new
  // 5–25 end as one, 0–30.
  for (bool joined = true; joined;) {
    joined = false;
    for (auto it = areas.begin(); it != areas.end(); ++it) {
      if (!SDL_HasIntersection(&*it, &r)) continue;
      SDL_UnionRect(&*it, &r, &r);
      areas.erase(it);
      joined = true;
      break;
    }
  }
  areas.push_back(r);
}

}  // namespace

SDL_Rect DrawList::Command::bounds() const {
  Extent e;
  if (kind == Kind::Quad) {
    for (const SDL_Vertex& v : corners) e.add(v.position.x, v.position.y);
    return e.pixels();
  }
  // A copy turns about its centre; a fill stands upright.
  const double turn = kind == Kind::Copy ? angle * M_PI / 180 : 0;
  const float cx = to.x + to.w / 2, cy = to.y + to.h / 2;
  const float cosine = static_cast<float>(std::cos(turn)),
              sine = static_cast<float>(std::sin(turn));
  // Turns each corner's offset from the centre; with y pointing down, a positive angle is
  // clockwise. A 100 × 20 copy turned by 90 degrees thus gets bounds about 20 wide and 100 high.
  // Flips don't matter, as they keep the rectangle.
  for (const float dx : {-to.w / 2, to.w / 2})
    for (const float dy : {-to.h / 2, to.h / 2})
      e.add(cx + dx * cosine - dy * sine, cy + dx * sine + dy * cosine);
  return e.pixels();
}

std::optional<std::vector<SDL_Rect>> DrawList::changedAreas(const DrawList& before) const {
  if (commands_.size() != before.commands_.size()) return std::nullopt;
  std::vector<SDL_Rect> changed, areas;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& now = commands_[i];
    const Command& then = before.commands_[i];
    if (now == then) continue;
    if (now.kind == Command::Kind::Clip || then.kind == Command::Kind::Clip) return std::nullopt;
    for (const SDL_Rect& r : {now.bounds(), then.bounds()}) {
      changed.push_back(r);
      addJoined(areas, r);
    }
  }
  if (areas.empty()) return areas;
  // Many small changes all over: one area around them, drawn in one pass; large ones that
  // overlap (bubbles rising side by side): only the pixels they cover.
  SDL_Rect all = areas.front();
  for (const SDL_Rect& a : areas) SDL_UnionRect(&all, &a, &all);
  const std::vector<SDL_Rect> around{all};
  std::vector<SDL_Rect> covered = disjointUnion(changed);
  const long joined = costOf(areas), whole = costOf(around), pieces = costOf(covered);
  if (pieces < joined && pieces < whole) return covered;
  if (whole <= joined) return around;
  return areas;
}

bool DrawList::Command::operator==(const Command& o) const {
  // A fill's colour is kept as its modulation, so it is compared here; the switch adds only the
  // fields its kind uses.
  if (kind != o.kind || texture != o.texture || blend != o.blend || !same(modulation, o.modulation))
    return false;
  switch (kind) {
    case Kind::Clip:
      return rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h;
    case Kind::Fill:
      return to.x == o.to.x && to.y == o.to.y && to.w == o.to.w && to.h == o.to.h;
    case Kind::Copy:
      return rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h &&
             to.x == o.to.x && to.y == o.to.y && to.w == o.to.w && to.h == o.to.h &&
             angle == o.angle && flip == o.flip;
    case Kind::Quad:
      for (int i = 0; i < 4; ++i)
        if (!same(corners[i], o.corners[i])) return false;
      return true;
  }
  return false;
}

void DrawList::clip(const SDL_Rect& rect) {
  Command c;
  c.kind = Command::Kind::Clip;
  c.rect = rect;
  commands_.push_back(c);
}

void DrawList::copy(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color modulation,
                    const SDL_Rect& from, const SDL_FRect& to, double angle, SDL_RendererFlip flip,
                    KeptCopy kept) {
  // The command keeps the bare texture pointer without owning it, so the texture must live as long
  // as the list may be replayed.
  Command c;
  c.kind = Command::Kind::Copy;
  c.texture = texture;
  c.blend = blend;
  c.modulation = modulation;
  c.rect = from;
  c.to = to;
  c.angle = angle;
  c.flip = flip;
  c.kept = kept;
  commands_.push_back(c);
}

void DrawList::quad(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color modulation,
                    const SDL_Vertex (&corners)[4], KeptCopy kept) {
  Command c;
  c.kind = Command::Kind::Quad;
  c.texture = texture;
  c.blend = blend;
  c.modulation = modulation;
  for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
  c.kept = kept;
  commands_.push_back(c);
}

void DrawList::fill(const SDL_FRect& to, SDL_Color colour) {
  Command c;
  c.kind = Command::Kind::Fill;
  c.modulation = colour;
  c.to = to;
  commands_.push_back(c);
}

void DrawList::replay(SDL_Renderer* target, SDL_Surface* pixels, const SDL_Rect* area) const {
  draw(target, pixels, area, true, {});
}

void DrawList::replay(SDL_Renderer* target, SDL_Surface* pixels,
                      const std::vector<SDL_Rect>& areas) const {
  std::vector<SDL_Rect> bounds;
  bounds.reserve(commands_.size());
  for (const Command& c : commands_)
    bounds.push_back(c.kind == Command::Kind::Clip ? c.rect : c.bounds());
  for (const SDL_Rect& area : areas) draw(target, pixels, &area, true, bounds);
}

void DrawList::replayAsAsked(SDL_Renderer* target) const {
  draw(target, nullptr, nullptr, false, {});
}

bool DrawList::Command::opaqueCopy() const {
  if (kind != Kind::Copy || blend != SDL_BLENDMODE_NONE) return false;
  // A kept copy holds the draw's own tint and opacity, unless it holds only the pixels.
  if (kept.texture) return !kept.ownPixels || untouched(modulation);
  return angle == 0 && flip == SDL_FLIP_NONE && untouched(modulation);
}

bool DrawList::Command::copyStraight(SDL_Renderer* target, SDL_Surface* pixels,
                                     const SDL_Rect* clip) const {
  if (!pixels || !opaqueCopy()) return false;
  return kept.texture ? copyOpaque(target, pixels, kept.texture, nullptr, kept.at, clip)
                      : copyOpaque(target, pixels, texture, &rect, to, clip);
}

bool DrawList::coversFirst(SDL_Renderer* target, const SDL_Rect& asked) const {
  // What of the area lies off the output is never drawn.
  SDL_Rect output{0, 0, 0, 0}, area;
  SDL_GetRendererOutputSize(target, &output.w, &output.h);
  if (!SDL_IntersectRect(&asked, &output, &area)) return true;
  for (const Command& c : commands_) {
    if (c.kind == Command::Kind::Clip) {
      SDL_Rect inside;
      if (!SDL_IntersectRect(&c.rect, &area, &inside) || !SDL_RectEquals(&inside, &area))
        return false;
      continue;
    }
    if (!c.opaqueCopy()) return false;
    const SDL_Rect at = placedAt(c.kept.texture ? c.kept.at : c.to);
    SDL_Rect inside;
    return SDL_IntersectRect(&at, &area, &inside) && SDL_RectEquals(&inside, &area);
  }
  return false;
}

void DrawList::draw(SDL_Renderer* target, SDL_Surface* pixels, const SDL_Rect* area, bool kept,
                    const std::vector<SDL_Rect>& bounds) const {
  SDL_RenderSetClipRect(target, area);
  SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
  // An area, or a whole output, that an opaque picture (the background) covers first needs no
  // black under it.
  SDL_Rect output{0, 0, 0, 0};
  SDL_GetRendererOutputSize(target, &output.w, &output.h);
  if (kept && coversFirst(target, area ? *area : output)) {
    // Nothing to clear.
  } else if (area) {
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(target, area);
  } else {
    SDL_RenderClear(target);
  }
  SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  SDL_Rect current{};  // the clip in force, inside the area
  const SDL_Rect* clip = area;
  bool shut = false;  // the clip in force leaves nothing of the area to draw in
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    if (shut && c.kind != Command::Kind::Clip) continue;
    // What cannot reach the area is not handed to SDL at all.
    if (clip && !bounds.empty() && c.kind != Command::Kind::Clip &&
        !SDL_HasIntersection(&bounds[i], clip))
      continue;
    switch (c.kind) {
      case Command::Kind::Clip:
        current = c.rect;
        shut = area && !SDL_IntersectRect(&c.rect, area, &current);
        if (!shut) SDL_RenderSetClipRect(target, &current);
        clip = &current;
        break;
      case Command::Kind::Copy:
        if (kept && c.copyStraight(target, pixels, clip)) break;
        if (kept && c.kept.texture) {
          if (c.kept.ownPixels) modulate(c.kept.texture, c.blend, c.modulation);
          SDL_RenderCopyF(target, c.kept.texture, nullptr, &c.kept.at);
          break;
        }
        modulate(c.texture, c.blend, c.modulation);
        SDL_RenderCopyExF(target, c.texture, &c.rect, &c.to, c.angle, nullptr, c.flip);
        break;
      case Command::Kind::Quad:
        if (kept && c.kept.texture) {
          SDL_RenderCopyF(target, c.kept.texture, nullptr, &c.kept.at);
          break;
        }
        if (c.texture) modulate(c.texture, c.blend, c.modulation);
        SDL_RenderGeometry(target, c.texture, c.corners, 4, kQuad, 6);
        break;
      case Command::Kind::Fill:
        if (pixels && c.modulation.a < 255) {
          SDL_RenderFlush(target);  // what was drawn before lies under the shade
          shade(pixels, c.to, clip, c.modulation);
          break;
        }
        SDL_SetRenderDrawColor(target, c.modulation.r, c.modulation.g, c.modulation.b,
                               c.modulation.a);
        SDL_RenderFillRectF(target, &c.to);
        break;
    }
  }
  SDL_RenderSetClipRect(target, nullptr);
}

}  // namespace engine::sdl
