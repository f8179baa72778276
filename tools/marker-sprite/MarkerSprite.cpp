// vexlo-marker-sprite SHAPE FILE: draws one of the game's white sprites with soft edges and saves
// it as a PNG; colour comes from the renderer that shows it. SHAPE is one of
//   marker    a ring around a clear centre (the check scene's marker)
//   slash     the play scene's split marker: a cut across the ball, from bottom left to top right,
//             thickest in the middle and tapering to points
//   ring      the background ring that swells where balls appear: a thin ring near the edge
//   triangle  the triangles beside the road, pointing up
//   halo      the beat halo: a glow fading out from the centre
//   heart     the health label's heart
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>

#include "platform/sdl/PngScreenCapture.h"
#include "platform/sdl/gl/FrameImage.h"

namespace {

// Width of the soft edge, in pixels, on each side of a shape's border.
constexpr float edge = 1.5f;

// Coverage 0..1 of a border at signed distance `inside` (positive inside the shape).
float Soft(float inside) { return std::clamp(inside / edge + 0.5f, 0.0f, 1.0f); }

struct Shape {
  std::string_view name;
  int size;
  // Alpha 0..1 at a point measured from the sprite's centre, in pixels, y down.
  std::function<float(float x, float y, float half)> alpha;
};

float Ring(float x, float y, float inner, float outer) {
  const float distance = std::hypot(x, y);
  return std::min(Soft(distance - inner), Soft(outer - distance));
}

float Triangle(float x, float y, float half) {
  // Apex at the top centre, base along the bottom, a pixel of margin for the soft edge.
  const float top = -half + 2.0f;
  const float bottom = half - 2.0f;
  const float height = bottom - top;
  const float halfWidth = half - 2.0f;
  // Distance to each slanted side: the side through the apex and a base corner.
  const float slant = std::hypot(height, halfWidth);
  const float toSide = (halfWidth * (y - top) - height * std::abs(x)) / slant;
  return std::min(Soft(bottom - y), Soft(toSide));
}

float Slash(float x, float y, float half) {
  // From bottom left to top right (y down), two pixels in from the corners.
  const float reach = half - 2.0f;
  const float ax = -reach, ay = reach, dx = 2.0f * reach, dy = -2.0f * reach;
  const float length2 = dx * dx + dy * dy;
  const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0f, 1.0f);
  const float across = std::hypot(x - (ax + t * dx), y - (ay + t * dy));
  // A lens: half a thickness of a sixth of the sprite at the middle, nothing at the ends.
  const float s = 2.0f * t - 1.0f;
  const float halfWidth = half / 6.0f * std::sqrt(std::max(0.0f, 1.0f - s * s));
  return Soft(halfWidth - across);
}

// The classic heart curve (x^2 + y^2 - 1)^3 = x^2 y^3, y up; negative inside.
float HeartField(float x, float y) {
  const float a = x * x + y * y - 1.0f;
  return a * a * a - x * x * y * y * y;
}

float Heart(float x, float y, float half) {
  // The curve spans about -1.14..1.14 across and -1..1.24 down to up: scaled and lifted to fit.
  const float scale = 1.3f / half;
  const float u = x * scale;
  const float v = -y * scale + 0.1f;
  // The field over its gradient is about the distance to the curve, in pixels.
  const float step = 1e-3f;
  const float du = (HeartField(u + step, v) - HeartField(u - step, v)) / (2.0f * step);
  const float dv = (HeartField(u, v + step) - HeartField(u, v - step)) / (2.0f * step);
  const float slope = std::max(std::hypot(du, dv) * scale, 1e-6f);
  return Soft(-HeartField(u, v) / slope);
}

const Shape shapes[] = {
    {"marker", 64, [](float x, float y, float) { return Ring(x, y, 20.0f, 29.0f); }},
    {"slash", 64, Slash},
    {"ring", 128, [](float x, float y, float half) { return Ring(x, y, half - 9.0f, half - 3.0f); }},
    {"triangle", 64, Triangle},
    // Squared fall-off: bright in the middle, no visible border.
    {"halo", 128,
     [](float x, float y, float half) {
       const float fall = std::clamp(1.0f - std::hypot(x, y) / half, 0.0f, 1.0f);
       return fall * fall;
     }},
    {"heart", 64, Heart},
};

}  // namespace

int main(int argc, char** argv) {
  const Shape* shape = nullptr;
  if (argc == 3) {
    for (const Shape& candidate : shapes)
      if (candidate.name == argv[1]) shape = &candidate;
  }
  if (!shape) {
    std::fprintf(stderr, "usage: vexlo-marker-sprite marker|slash|ring|triangle|halo|heart FILE\n");
    return 1;
  }
  const int size = shape->size;
  const float half = size / 2.0f;
  Engine::Sdl::FrameImage image;
  image.width = size;
  image.height = size;
  image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float alpha = shape->alpha(x + 0.5f - half, y + 0.5f - half, half);
      image.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
          static_cast<unsigned char>(std::lround(255.0f * alpha));
    }
  }
  return Engine::Sdl::PngScreenCapture::WritePng(image, argv[2]) ? 0 : 1;
}
