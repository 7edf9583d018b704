/*
 * Records drawing calls as commands, finds where two recorded lists would draw differently, and
 * draws a list through an SDL renderer. The recording methods append to one vector, whose order is
 * the drawing order and also what pairs commands when two lists are compared. The areas that
 * comparison yields can be handed one by one to replay, which shares its loop with replayAsAsked.
 * A clip holds for the commands after it, so a list means something only when run from its start.
 */
#include "engine/sdl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Each area is drawn in a pass over the whole list: past a few, one area around them is
// cheaper.
constexpr std::size_t kMostAreas = 4;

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

// Equal lists give an empty vector, which means nothing to draw, unlike nullopt. Textures are
// compared by pointer, so new pixels in the same texture count as no change.
std::optional<std::vector<SDL_Rect>> DrawList::changedAreas(const DrawList& before) const {
  if (commands_.size() != before.commands_.size()) return std::nullopt;
  std::vector<SDL_Rect> areas;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& now = commands_[i];
    const Command& then = before.commands_[i];
    if (now == then) continue;
    // A clip affects every command up to the next one, even those that compare equal, so its own
    // bounds would not tell what changed.
    if (now.kind == Command::Kind::Clip || then.kind == Command::Kind::Clip) return std::nullopt;
    // Both places count: the new one to show the command, the old one to restore what it covered.
    addJoined(areas, now.bounds());
    addJoined(areas, then.bounds());
  }
  if (areas.size() > kMostAreas) {
    // Many small changes all over: one area around them, drawn in one pass.
    SDL_Rect all = areas.front();
    for (const SDL_Rect& a : areas) SDL_UnionRect(&all, &a, &all);
    areas.assign(1, all);
  }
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
  draw(target, pixels, area, true);
}

void DrawList::replayAsAsked(SDL_Renderer* target) const {
  draw(target, nullptr, nullptr, false);
}

void DrawList::draw(SDL_Renderer* target, SDL_Surface* pixels, const SDL_Rect* area,
                    bool kept) const {
  SDL_RenderSetClipRect(target, area);
  SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
  // SDL_RenderClear ignores the clip and would wipe the whole output, so an area is blackened by
  // an unblended fill instead.
  if (area) {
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
  for (const Command& c : commands_) {
    if (shut && c.kind != Command::Kind::Clip) continue;
    switch (c.kind) {
      case Command::Kind::Clip:
        current = c.rect;
        // With area (0, 0, 100, 50), a clip (80, 20, 60, 60) becomes (80, 20, 20, 30). When
        // nothing is left, the renderer's clip stays as it was and commands are skipped until the
        // next clip.
        shut = area && !SDL_IntersectRect(&c.rect, area, &current);
        if (!shut) SDL_RenderSetClipRect(target, &current);
        clip = &current;
        break;
      case Command::Kind::Copy:
        if (kept && c.kept.texture) {
          // Only a kept copy with ownPixels takes this command's blending and modulation; another
          // is drawn with the settings its texture already has.
          if (c.kept.ownPixels) modulate(c.kept.texture, c.blend, c.modulation);
          SDL_RenderCopyF(target, c.kept.texture, nullptr, &c.kept.at);
          break;
        }
        modulate(c.texture, c.blend, c.modulation);
        // The null centre makes SDL turn the copy about the middle of its output rectangle, as
        // bounds() assumes.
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
          // Writing to the surface bypasses the renderer's clip, so the clip in force is passed
          // along.
          shade(pixels, c.to, clip, c.modulation);
          break;
        }
        SDL_SetRenderDrawColor(target, c.modulation.r, c.modulation.g, c.modulation.b,
                               c.modulation.a);
        SDL_RenderFillRectF(target, &c.to);
        break;
    }
  }
  // Leaves the renderer unclipped for whoever draws next.
  SDL_RenderSetClipRect(target, nullptr);
}

}  // namespace engine::sdl
