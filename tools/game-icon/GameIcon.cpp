#include "GameIcon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace VexloTools {
namespace {

struct Colour {
  float r, g, b;
};

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour Scaled(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// The game's palette.
constexpr Colour pink{1.0f, 0.23f, 0.5f};
constexpr Colour sky{0.2f, 0.75f, 1.0f};
constexpr Colour amber{1.0f, 0.7f, 0.2f};
constexpr Colour violet{0.55f, 0.35f, 1.0f};
constexpr Colour mint{0.2f, 0.9f, 0.65f};
constexpr Colour white{1.0f, 1.0f, 1.0f};

// The tile's night sky, top to bottom.
constexpr Colour tile_top{0.14f, 0.08f, 0.27f};
constexpr Colour tile_bottom{0.04f, 0.03f, 0.11f};

// Shapes in icon units: 0..1 across and down, y pointing down.
struct Point {
  float x, y;
};
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator*(Point a, float k) { return {a.x * k, a.y * k}; }
float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
float Length(Point a) { return std::hypot(a.x, a.y); }

// A margin around the tile, as desktop icon themes leave, and its rounded corners.
constexpr float tile_margin = 0.03f;
constexpr float tile_corner = 0.2f;

// The track narrows toward the top, where the balls come from.
constexpr float track_top = 0.12f;
constexpr float track_top_half = 0.04f;
constexpr float track_bottom_half = 0.40f;
constexpr float track_edge = 0.008f;

constexpr Point orb_centre{0.5f, 0.6f};
constexpr float orb_radius = 0.25f;
// The cut runs from lower left to upper right; the halves part across it and slide a little along
// it, as a cut ball's halves fly apart in the game.
constexpr Point cut_direction{0.8f, -0.6f};
constexpr Point cut_normal{0.6f, 0.8f};
constexpr float half_offset = 0.045f;
constexpr float half_slide = 0.02f;
// The icon's emblem of a ball to cut: a white ring on it.
constexpr float marker_inner = 0.56f;
constexpr float marker_outer = 0.70f;

constexpr float slash_reach = 0.41f;
constexpr float slash_core = 0.012f;
constexpr float slash_glow = 0.035f;

struct Ball {
  Point centre;
  float radius;
  Colour colour;
};
// Balls on their way down the track, and sparks flying off the cut.
constexpr Ball incoming[] = {
    {{0.42f, 0.25f}, 0.036f, mint},
    {{0.59f, 0.19f}, 0.027f, sky},
};
constexpr Ball sparks[] = {
    {{0.86f, 0.27f}, 0.016f, mint},
    {{0.80f, 0.20f}, 0.011f, sky},
    {{0.15f, 0.92f}, 0.013f, amber},
};

// Premultiplied colour of one sample, painted back to front.
struct Paint {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  void Over(Colour colour, float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    r = colour.r * alpha + r * (1.0f - alpha);
    g = colour.g * alpha + g * (1.0f - alpha);
    b = colour.b * alpha + b * (1.0f - alpha);
    a = alpha + a * (1.0f - alpha);
  }
};

bool InTile(Point p) {
  // Distance outside the square shrunk by the corner radius, then compared with the radius.
  const float inner = 0.5f - tile_margin - tile_corner;
  const float dx = std::max(std::abs(p.x - 0.5f) - inner, 0.0f);
  const float dy = std::max(std::abs(p.y - 0.5f) - inner, 0.0f);
  return std::hypot(dx, dy) <= tile_corner;
}

float TileEdgeDistance(Point p) {
  const float inner = 0.5f - tile_margin - tile_corner;
  const float dx = std::abs(p.x - 0.5f) - inner;
  const float dy = std::abs(p.y - 0.5f) - inner;
  const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
  return tile_corner - outside;
}

void PaintTrack(Paint& paint, Point p) {
  if (p.y < track_top) return;
  const float along = (p.y - track_top) / (1.0f - track_top);
  const float half = track_top_half + (track_bottom_half - track_top_half) * along;
  const float fromEdge = half - std::abs(p.x - 0.5f);
  // Fades out toward the far end.
  const float fade = along;
  if (fromEdge > 0.0f) paint.Over(sky, 0.14f * fade);
  if (std::abs(fromEdge) < track_edge) paint.Over(sky, 0.7f * fade);
}

void PaintBall(Paint& paint, const Ball& ball, Point p) {
  const Point offset = p - ball.centre;
  if (Length(offset) > ball.radius) return;
  // Lit from the upper left.
  const float light =
      std::clamp(1.0f - Length(offset - Point{-0.4f, -0.4f} * ball.radius) / (1.6f * ball.radius), 0.0f, 1.0f);
  paint.Over(Mix(Scaled(ball.colour, 0.7f), Mix(ball.colour, white, 0.5f), light), 1.0f);
}

void PaintOrbHalf(Paint& paint, Point p, float side) {
  const Point centre = orb_centre + cut_normal * (side * half_offset) + cut_direction * (side * half_slide);
  const Point q = p - centre;
  const float distance = Length(q);
  const float fromCut = side * Dot(q, cut_normal);
  if (distance > orb_radius || fromCut < 0.0f) return;
  // Pink where the light falls (upper left), deepening to violet at the rim.
  const Point highlight = Point{-0.38f, -0.42f} * orb_radius;
  const float t = std::clamp(Length(q - highlight) / (1.45f * orb_radius), 0.0f, 1.0f);
  Colour colour = t < 0.35f ? Mix(Mix(pink, white, 0.45f), pink, t / 0.35f) : Mix(pink, violet, (t - 0.35f) / 0.65f);
  // The fresh cut face glows with the slash.
  const float face = std::clamp(1.0f - fromCut / 0.045f, 0.0f, 1.0f);
  colour = Mix(colour, amber, 0.65f * face * face);
  paint.Over(colour, 1.0f);
  const float ring = distance / orb_radius;
  if (ring > marker_inner && ring < marker_outer) paint.Over(white, 0.92f);
}

void PaintSlash(Paint& paint, Point p) {
  const Point q = p - orb_centre;
  const float along = Dot(q, cut_direction) / slash_reach;
  if (std::abs(along) >= 1.0f) return;
  const float taper = 1.0f - along * along;
  const float across = std::abs(Dot(q, cut_normal));
  const float glow = across / (slash_glow * taper);
  paint.Over(amber, 0.6f * std::exp(-glow * glow));
  if (across < slash_core * taper) paint.Over(Mix(amber, white, 0.75f), 1.0f);
}

Paint PaintSample(Point p) {
  Paint paint;
  if (!InTile(p)) return paint;
  paint.Over(Mix(tile_top, tile_bottom, p.y), 1.0f);
  // A faint violet rim keeps the tile apart from a dark panel.
  if (TileEdgeDistance(p) < 0.012f) paint.Over(violet, 0.45f);
  PaintTrack(paint, p);
  for (const Ball& ball : incoming) PaintBall(paint, ball, p);
  PaintOrbHalf(paint, p, 1.0f);
  PaintOrbHalf(paint, p, -1.0f);
  PaintSlash(paint, p);
  for (const Ball& spark : sparks) PaintBall(paint, spark, p);
  return paint;
}

// Samples per pixel along each axis: 16 per pixel smooth every edge at 128 px.
constexpr int samples_per_axis = 4;

}  // namespace

Engine::Sdl::FrameImage DrawGameIcon(int size) {
  Engine::Sdl::FrameImage image;
  image.width = size;
  image.height = size;
  image.rgba.resize(static_cast<std::size_t>(size) * size * 4);
  constexpr float samples = samples_per_axis * samples_per_axis;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Paint sum;
      for (int sy = 0; sy < samples_per_axis; ++sy) {
        for (int sx = 0; sx < samples_per_axis; ++sx) {
          const Point p{(x + (sx + 0.5f) / samples_per_axis) / size, (y + (sy + 0.5f) / samples_per_axis) / size};
          const Paint sample = PaintSample(p);
          sum.r += sample.r;
          sum.g += sample.g;
          sum.b += sample.b;
          sum.a += sample.a;
        }
      }
      // Back from premultiplied to the straight alpha a PNG holds.
      const float alpha = sum.a / samples;
      const auto channel = [&](float premultiplied) {
        const float straight = alpha > 0.0f ? premultiplied / samples / alpha : 0.0f;
        return static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(straight, 0.0f, 1.0f)));
      };
      std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      pixel[0] = channel(sum.r);
      pixel[1] = channel(sum.g);
      pixel[2] = channel(sum.b);
      pixel[3] = static_cast<std::uint8_t>(std::lround(255.0f * alpha));
    }
  }
  return image;
}

}  // namespace VexloTools
