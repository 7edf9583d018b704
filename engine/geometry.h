// Plain value types of the 2D world: points, sizes, rectangles, colours and the affine
// transform that places a node in its parent. Coordinates have their origin at the lower-left
// corner with y pointing up; angles are in degrees, positive clockwise.
#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Size {
  float width = 0;
  float height = 0;

  friend Vec2 operator-(Size a, Size b) { return {a.width - b.width, a.height - b.height}; }
  friend Size operator*(Size a, float k) { return {a.width * k, a.height * k}; }
  friend bool operator==(Size a, Size b) = default;
};

struct Rect {
  Vec2 origin;
  Size size;

  bool contains(Vec2 p) const {
    return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y &&
           p.y <= origin.y + size.height;
  }
  friend bool operator==(Rect a, Rect b) = default;
};

struct Color3B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  friend bool operator==(Color3B a, Color3B b) = default;
};

struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  friend bool operator==(Color4B a, Color4B b) = default;
};

// The product of two 0..255 channels, as 0..255.
inline std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// Row-major 2x3 affine matrix: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ other: first other, then this.
  Transform operator*(const Transform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Transform inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  static Transform translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Transform scaling(float s) { return {s, 0, 0, s, 0, 0}; }
};

// The axis-aligned rectangle that holds `rect` carried through `t`.
inline Rect transformedBounds(const Transform& t, const Rect& rect) {
  const Vec2 o = rect.origin;
  const Size s = rect.size;
  const Vec2 corners[] = {t.apply(o), t.apply({o.x + s.width, o.y}), t.apply({o.x, o.y + s.height}),
                          t.apply({o.x + s.width, o.y + s.height})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& p : corners) {
    lo = {p.x < lo.x ? p.x : lo.x, p.y < lo.y ? p.y : lo.y};
    hi = {p.x > hi.x ? p.x : hi.x, p.y > hi.y ? p.y : hi.y};
  }
  return {lo, {hi.x - lo.x, hi.y - lo.y}};
}

}  // namespace engine
