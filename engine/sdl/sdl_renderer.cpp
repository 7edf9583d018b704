#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// The web panel shows its address in a plain sans-serif face of the system.
constexpr const char* kPanelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kPanelFontSize = 24;
constexpr float kPanelBorder = 6;
// The stand-in page in the colours of the app: cream paper in a sky frame, ink letters, an
// orange button.
constexpr Color3B kPaper{255, 248, 234};
constexpr Color3B kFrame{85, 198, 242};
constexpr Color3B kInk{59, 42, 85};
constexpr Color3B kButton{255, 159, 28};
constexpr Color3B kAddressInk{90, 82, 104};
constexpr int kMaxTextPixels = 2048;
// A picture this large (a background, at 7 MB for the menu's) whose every draw in a frame came
// from a kept copy gives back its decoded pixels at once, before the screen's other pictures are
// decoded and scaled: held until then, it would count in the window's largest memory. Decoding
// it again, ahead, when it is asked for another way costs its screen a frame or two. Smaller
// pictures are kept: they are the ones that pulse and pop when touched, and weigh little.
constexpr std::size_t kReleasedPictureBytes = 1u << 20;

SDL_Vertex vertex(Vec2 p, Color4B c, float u = 0, float v = 0) {
  return {{p.x, p.y}, {c.r, c.g, c.b, c.a}, {u, v}};
}

Transform scaling(float k) {
  return {k, 0, 0, k, 0, 0};
}

// Whether a copy with this modulation shows the texture's own colours and opacity.
bool untouched(SDL_Color modulation) {
  return modulation.r == 255 && modulation.g == 255 && modulation.b == 255 && modulation.a == 255;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target, Assets& assets, Log& log)
    : target_(target),
      assets_(assets),
      log_(log),
      textures_(target, log),
      texts_(target, log),
      kept_(target) {
  // SDL's software renderer draws straight into the output, which keeps the last frame; a
  // graphics card's back buffer holds nothing certain after a present.
  SDL_RendererInfo info;
  keepsPicture_ = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlRenderer::decodeAhead() {
  textures_.decodeAhead();
  if (keepsPicture_) kept_.scaleAhead(textures_.decoder());
}

bool SdlRenderer::drawFrame(Director& director) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(target_, &width, &height);
  const ViewMapping view =
      ViewMapping::fit(director.visibleSize(), director.frameSize(),
                       {static_cast<float>(width), static_cast<float>(height)});
  if (view.scale != view_.scale || !(view.origin == view_.origin)) stale_ = true;
  view_ = view;
  recording_.clear();
  waiting_ = false;
  const Rect shown = view_.outputRect();
  // Whatever lies outside the visible area (a scene sliding in) stays out of the bars.
  clips_.assign(1, {static_cast<int>(std::lround(shown.origin.x)),
                    static_cast<int>(std::lround(shown.origin.y)),
                    static_cast<int>(std::lround(shown.size.width)),
                    static_cast<int>(std::lround(shown.size.height))});
  applyClip();
  director.draw(*this);
  clips_.clear();
  texts_.endFrame();
  textures_.endFrame();
  kept_.endFrame();
  // A frame still waiting on its pictures is not drawn: the one before stays on show.
  if (waiting_) keptOnlyNow_.clear();
  if (waiting_ || (!stale_ && recording_ == shown_)) {
    releaseKeptPictures();
    return false;
  }
  const std::optional<std::vector<SDL_Rect>> areas =
      keepsPicture_ && !stale_ ? recording_.changedAreas(shown_) : std::nullopt;
  if (!areas)
    recording_.replay(target_, pixels_);
  else
    recording_.replay(target_, pixels_, *areas);
  std::swap(recording_, shown_);
  stale_ = false;
  releaseKeptPictures();
  return true;
}

// --- Pictures and shapes --------------------------------------------------------------------

void SdlRenderer::drawPicture(const Picture& picture, const Rect& textureRect,
                              const Transform& world, Color4B tint) {
  if (tint.a == 0 || !picture.valid()) return;
  // A picture at no size (a pop-in that has not begun) shows nothing, and is not decoded for
  // it: the first frame waits only on what it shows.
  if (world.a * world.d - world.b * world.c == 0) return;
  const Texture* texture = textures_.get(picture);
  if (!texture) {
    waiting_ = true;
    return;
  }
  if (!texture->texture) return;
  needsSource_ = false;
  drawTexture(*texture, textureRect, textureRect.size, world, tint);
  if (!needsSource_) return;
  textures_.restore(picture);
  // Decoded ahead, it is not there yet: the frame waits on it.
  const Texture* again = textures_.get(picture);
  if (again && !again->released) {
    if (again->texture) drawTexture(*again, textureRect, textureRect.size, world, tint);
  } else {
    waiting_ = true;
  }
}

bool SdlRenderer::served(const Texture& texture, const KeptCopy& kept) {
  if (texture.released) {
    needsSource_ = !kept.texture;
    return kept.texture;
  }
  if (static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4 >=
      kReleasedPictureBytes) {
    const auto [it, added] = keptOnlyNow_.try_emplace(texture.texture, true);
    it->second = it->second && kept.texture;
  }
  return true;
}

void SdlRenderer::releaseKeptPictures() {
  for (const auto& [texture, keptOnly] : keptOnlyNow_) {
    SDL_Texture* standIn =
        keptOnly && kept_.sourceFree(texture) ? textures_.release(texture) : nullptr;
    if (!standIn) continue;
    kept_.moveCopies(texture, standIn);
    // The frame on show names the texture let go: the next is drawn whole.
    stale_ = true;
  }
  keptOnlyNow_.clear();
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& source, Size size,
                              const Transform& world, Color4B colour) {
  if (clips_.empty() || clips_.back().w <= 0 || clips_.back().h <= 0) return;
  if (texture.width <= 0 || texture.height <= 0) return;
  // An opaque picture at full opacity is copied unblended, the cheapest draw there is.
  const SDL_BlendMode blend =
      texture.opaque && colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  const SDL_Color modulation{colour.r, colour.g, colour.b, colour.a};
  const Transform t = view_.designToOutput() * world;
  if (copyAxisAligned(texture, blend, modulation, source, size, t)) return;
  const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
  const float u0 = source.origin.x / w, u1 = (source.origin.x + source.size.width) / w;
  const float v0 = source.origin.y / h;  // the top edge in the file
  const float v1 = (source.origin.y + source.size.height) / h;
  // Local y runs up, texture rows run down: the local bottom edge samples the source's last row.
  // The texture's own modulation carries the colour; the vertices stay white.
  const Color4B white{255, 255, 255, 255};
  const SDL_Vertex corners[4] = {
      vertex(t.apply({0, 0}), white, u0, v1),
      vertex(t.apply({size.width, 0}), white, u1, v1),
      vertex(t.apply({size.width, size.height}), white, u1, v0),
      vertex(t.apply({0, size.height}), white, u0, v0),
  };
  const KeptCopy kept =
      keepsPicture_ ? kept_.quad(texture.texture, blend, modulation, corners, texture.released)
                    : KeptCopy{};
  if (served(texture, kept)) recording_.quad(texture.texture, blend, modulation, corners, kept);
}

bool SdlRenderer::copyAxisAligned(const Texture& texture, SDL_BlendMode blend, SDL_Color modulation,
                                  const Rect& source, Size size, const Transform& t) {
  // A picture that stays upright, mirrored or turned by a quarter is a plain copy; SDL's
  // software renderer also turns such triangles into copies, but loses the quarter turns.
  const float span = std::max({std::abs(t.a), std::abs(t.b), std::abs(t.c), std::abs(t.d)});
  const float eps = span * 1e-4f;
  const bool upright = std::abs(t.b) <= eps && std::abs(t.c) <= eps;
  const bool quarter = std::abs(t.a) <= eps && std::abs(t.d) <= eps;
  if (!upright && !quarter) return false;
  // Output y runs down: an unmirrored picture has t.d < 0 when upright, t.c > 0 when turned
  // clockwise (t.b > 0) and t.c < 0 when turned the other way.
  const float width = upright ? std::abs(t.a) * size.width : std::abs(t.b) * size.width;
  const float height = upright ? std::abs(t.d) * size.height : std::abs(t.c) * size.height;
  const double angle = upright ? 0 : (t.b > 0 ? 90 : -90);
  int flip = SDL_FLIP_NONE;
  if (upright && t.a < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (upright ? t.d > 0 : (t.b > 0) == (t.c < 0)) flip |= SDL_FLIP_VERTICAL;
  const Vec2 centre = t.apply({size.width / 2, size.height / 2});
  const SDL_Rect from{static_cast<int>(std::lround(source.origin.x)),
                      static_cast<int>(std::lround(source.origin.y)),
                      static_cast<int>(std::lround(source.size.width)),
                      static_cast<int>(std::lround(source.size.height))};
  SDL_FRect to{centre.x - width / 2, centre.y - height / 2, width, height};
  const auto flips = static_cast<SDL_RendererFlip>(flip);
  if (!keepsPicture_) {
    recording_.copy(texture.texture, blend, modulation, from, to, angle, flips);
    return true;
  }
  const float wholeWidth = std::round(width), wholeHeight = std::round(height);
  if (angle == 0 && wholeWidth > 0 && wholeHeight > 0) {
    // Whole pixels, so that a kept copy is drawn as it is, never scaled once more.
    to.w = wholeWidth;
    to.h = wholeHeight;
  }
  const bool plain = angle == 0 && flip == SDL_FLIP_NONE && to.w == static_cast<float>(from.w) &&
                     to.h == static_cast<float>(from.h) && untouched(modulation);
  const KeptCopy kept = plain ? KeptCopy{}
                              : kept_.copy(texture.texture, blend, modulation, from, to, angle,
                                           flips, texture.released);
  if (kept.waiting) waiting_ = true;
  if (served(texture, kept))
    recording_.copy(texture.texture, blend, modulation, from, to, angle, flips, kept);
  return true;
}

void SdlRenderer::drawSolidRect(const Rect& local, const Transform& world, Color4B colour) {
  if (colour.a == 0 || clips_.empty() || clips_.back().w <= 0 || clips_.back().h <= 0) return;
  const Transform t = view_.designToOutput() * world;
  if (t.b == 0 && t.c == 0) {
    const Rect out = transformedBounds(t, local);
    recording_.fill({out.origin.x, out.origin.y, out.size.width, out.size.height},
                    {colour.r, colour.g, colour.b, colour.a});
    return;
  }
  const Vec2 o = local.origin;
  const Size s = local.size;
  const SDL_Vertex corners[4] = {
      vertex(t.apply(o), colour),
      vertex(t.apply({o.x + s.width, o.y}), colour),
      vertex(t.apply({o.x + s.width, o.y + s.height}), colour),
      vertex(t.apply({o.x, o.y + s.height}), colour),
  };
  recording_.quad(nullptr, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, corners);
}

// --- Text -----------------------------------------------------------------------------------

const std::string& SdlRenderer::fontPath(const std::string& fontFile) {
  if (auto known = fontPaths_.find(fontFile); known != fontPaths_.end()) return known->second;
  std::string path = assets_.fullPath(fontFile);
  if (path.empty()) log_.printf("missing font: %s", fontFile.c_str());
  return fontPaths_.emplace(fontFile, std::move(path)).first->second;
}

int SdlRenderer::pixelSize(float fontSize) const {
  return std::clamp(static_cast<int>(std::lround(fontSize * view_.scale)), 1, kMaxTextPixels);
}

Size SdlRenderer::designSize(int width, int height) const {
  return {static_cast<float>(width) / view_.scale, static_cast<float>(height) / view_.scale};
}

Size SdlRenderer::measureText(const std::string& text, const TextStyle& style) {
  const TextExtent e =
      texts_.measure(text, fontPath(style.fontFile), pixelSize(style.fontSize), style.alignment);
  return designSize(e.width, e.height);
}

Rect SdlRenderer::measureInk(const std::string& text, const TextStyle& style) {
  const std::string path = fontPath(style.fontFile);
  const int pixels = pixelSize(style.fontSize);
  const TextExtent box = texts_.measure(text, path, pixels, style.alignment);
  const InkBox ink = texts_.ink(text, path, pixels, style.alignment);
  // The ink was found from the top of the box; design units count from its bottom.
  const Size size = designSize(ink.width, ink.height);
  const Size offset = designSize(ink.x, box.height - ink.y - ink.height);
  return {{offset.width, offset.height}, size};
}

void SdlRenderer::drawText(const std::string& text, const TextStyle& style, Vec2 anchor,
                           const Transform& world, Color4B colour) {
  if (colour.a == 0) return;
  const Texture& rendered = texts_.get(text, fontPath(style.fontFile), pixelSize(style.fontSize),
                                       style.alignment, {colour.r, colour.g, colour.b});
  if (!rendered.texture) return;
  const Size box = designSize(rendered.width, rendered.height);
  const Size pixels{static_cast<float>(rendered.width), static_cast<float>(rendered.height)};
  drawTexture(rendered, {{0, 0}, pixels}, box,
              world * Transform::translation({-anchor.x * box.width, -anchor.y * box.height}),
              {255, 255, 255, colour.a});
}

// --- The web panel --------------------------------------------------------------------------

void SdlRenderer::drawWebPage(const std::string& address, const WebPageStandIn& page,
                              const Rect& local, const Transform& world, std::uint8_t opacity) {
  if (opacity == 0) return;
  const Vec2 o = local.origin;
  const Size s = local.size;
  drawSolidRect(local, world, {kPaper.r, kPaper.g, kPaper.b, opacity});
  const float b = std::min({kPanelBorder, s.width / 4, s.height / 4});
  const Color4B frame{kFrame.r, kFrame.g, kFrame.b, opacity};
  drawSolidRect({o, {s.width, b}}, world, frame);
  drawSolidRect({{o.x, o.y + s.height - b}, {s.width, b}}, world, frame);
  drawSolidRect({o, {b, s.height}}, world, frame);
  drawSolidRect({{o.x + s.width - b, o.y}, {b, s.height}}, world, frame);
  const float room = s.width - 4 * b;
  const float middle = o.x + s.width / 2;
  if (page.heading.empty() && page.action.empty()) {
    drawLine(address, kPanelFont, kPanelFontSize, kAddressInk, {middle, o.y + s.height / 2}, room,
             world, opacity);
    return;
  }
  const std::string& font = fontPath(page.fontFile);
  drawLine(page.heading, font, 60, kInk, {middle, o.y + s.height * 0.72f}, room, world, opacity);
  drawLine(page.message, font, 30, kInk, {middle, o.y + s.height * 0.57f}, room, world, opacity);
  if (page.action.empty() || address.empty()) return;  // nothing to open
  // The button: an orange slab on a darker lip, as wide as its words and a margin.
  const Size words = measureText(page.action, {page.fontFile, 40});
  const Size button{std::min(words.width + 80, room), 84};
  const Vec2 corner{middle - button.width / 2, o.y + s.height * 0.36f - button.height / 2};
  drawSolidRect({{corner.x, corner.y - 10}, button}, world, {196, 108, 8, opacity});
  drawSolidRect({corner, button}, world, {kButton.r, kButton.g, kButton.b, opacity});
  drawLine(page.action, font, 40, {255, 255, 255}, {middle, corner.y + button.height / 2},
           button.width - 40, world, opacity);
  drawLine(address, kPanelFont, kPanelFontSize * 0.8f, kAddressInk,
           {middle, o.y + s.height * 0.12f}, room, world, opacity);
}

void SdlRenderer::drawLine(const std::string& text, const std::string& path, float fontSize,
                           Color3B colour, Vec2 centre, float room, const Transform& world,
                           std::uint8_t opacity) {
  if (text.empty()) return;
  const Texture& rendered =
      texts_.get(text, path, pixelSize(fontSize), TextAlignment::Center, colour);
  if (!rendered.texture) return;
  const Size box = designSize(rendered.width, rendered.height);
  // A long line shrinks to fit its room rather than run over the frame.
  const float fit = box.width > room && room > 0 ? room / box.width : 1;
  const Transform centred = world * Transform::translation(centre) * scaling(fit) *
                            Transform::translation({-box.width / 2, -box.height / 2});
  const Size pixels{static_cast<float>(rendered.width), static_cast<float>(rendered.height)};
  drawTexture(rendered, {{0, 0}, pixels}, box, centred, {255, 255, 255, opacity});
}

// --- Clipping -------------------------------------------------------------------------------

void SdlRenderer::pushClip(const Rect& local, const Transform& world) {
  const Transform t = view_.designToOutput() * world;
  const Rect box = transformedBounds(t, local);
  const float minX = box.origin.x, minY = box.origin.y;
  const float maxX = minX + box.size.width, maxY = minY + box.size.height;
  const SDL_Rect outer = clips_.empty() ? SDL_Rect{} : clips_.back();
  const int x0 = std::max(outer.x, static_cast<int>(std::lround(minX)));
  const int y0 = std::max(outer.y, static_cast<int>(std::lround(minY)));
  const int x1 = std::min(outer.x + outer.w, static_cast<int>(std::lround(maxX)));
  const int y1 = std::min(outer.y + outer.h, static_cast<int>(std::lround(maxY)));
  clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyClip();
}

void SdlRenderer::popClip() {
  if (clips_.size() > 1) clips_.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  if (clips_.empty()) return;
  recording_.clip(clips_.back());
}

}  // namespace engine::sdl
