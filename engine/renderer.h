// What a backend draws. The scene graph walks itself and hands each piece to a Renderer with
// its world transform (design units, origin lower-left, y up) and its final colour and opacity.
#pragma once

#include <string>

#include "engine/assets.h"
#include "engine/geometry.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
  std::string fontFile;  // asset name of a TrueType/OpenType font
  float fontSize = 12;
  TextAlignment alignment = TextAlignment::Center;
};

// What stands for a web page where the platform cannot embed one: a heading, a line on what
// the page holds, and the words of the button that opens it in the browser, in a font of the
// app. Empty texts leave the address alone on the panel; without an address or without the
// button's words there is no button.
struct WebPageStandIn {
  std::string heading;
  std::string message;
  std::string action;
  std::string fontFile;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws the part `textureRect` (pixels, origin top-left as in the file) of a picture; the
  // transform maps the local rectangle (0, 0, rect width, rect height) into the design.
  virtual void drawPicture(const Picture& picture, const Rect& textureRect, const Transform& world,
                           Color4B tint) = 0;
  virtual void drawSolidRect(const Rect& local, const Transform& world, Color4B colour) = 0;
  // Draws text so that the point `anchor` (fractions of the text's own box) lands on the
  // local origin.
  virtual void drawText(const std::string& text, const TextStyle& style, Vec2 anchor,
                        const Transform& world, Color4B colour) = 0;
  // The size of the text's box in design units, as drawText will draw it.
  virtual Size measureText(const std::string& text, const TextStyle& style) = 0;
  // The part of that box that the glyphs ink, in design units from the box's lower-left
  // corner. A backend that cannot tell gives the whole box.
  virtual Rect measureInk(const std::string& text, const TextStyle& style) {
    return {{0, 0}, measureText(text, style)};
  }
  // A page the platform cannot embed: a framed panel showing what stands for it and its
  // address.
  virtual void drawWebPage(const std::string& address, const WebPageStandIn& page,
                           const Rect& local, const Transform& world, std::uint8_t opacity) = 0;

  // Clipping to a rectangle given in local coordinates under `world`; clips nest.
  virtual void pushClip(const Rect& local, const Transform& world) = 0;
  virtual void popClip() = 0;
};

}  // namespace engine
