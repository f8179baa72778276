/*
 * Builds the unit meshes in code and uploads them as indexed buffers. Small helpers append
 * triangles to a plain corner list, Generate picks the helpers for one kind, and the constructor
 * merges equal corners of that list into vertices and 16-bit indices. Drawing then takes Bind and
 * the stored index count for the same kind. The kind number indexes the buffer and count arrays
 * unchecked, so it must stay below kind_count.
 */
#include "platform/sdl/gl/MeshLibrary.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numbers>

namespace Engine::Sdl {

namespace {

using Vertex = MeshLibrary::Vertex;

struct Point {
  float x, y, z;
};

Point Scaled(Point p, float s) { return {p.x * s, p.y * s, p.z * s}; }

// Appends three unshared corners, each with its own normal; sharing is worked out later, in the
// constructor.
void Triangle(std::vector<Vertex>& out, Point a, Point b, Point c, Point na, Point nb, Point nc) {
  out.push_back({{a.x, a.y, a.z}, {na.x, na.y, na.z}});
  out.push_back({{b.x, b.y, b.z}, {nb.x, nb.y, nb.z}});
  out.push_back({{c.x, c.y, c.z}, {nc.x, nc.y, nc.z}});
}

// Two triangles a b c, a c d with one flat normal.
void Quad(std::vector<Vertex>& out, Point a, Point b, Point c, Point d, Point normal) {
  Triangle(out, a, b, c, normal, normal, normal);
  Triangle(out, a, c, d, normal, normal, normal);
}

// A unit direction at a latitude (−90..90 degrees as radians) and longitude.
Point Direction(float latitude, float longitude) {
  return {std::cos(latitude) * std::cos(longitude), std::sin(latitude), std::cos(latitude) * std::sin(longitude)};
}

// The angle where a segment starts: segment 3 of 12 gives a quarter turn. The end of the last
// segment comes out as 2π rather than 0, and its sine is not exactly 0 in floats, so the corners
// along that seam stay separate vertices.
float Longitude(int segment, int segments = MeshLibrary::round_segments) {
  return 2.0f * std::numbers::pi_v<float> * segment / segments;
}

// Latitude bands from bottom to top of a sphere of radius 0.5; starting halfway up gives the
// upper half.
void SphereBands(std::vector<Vertex>& out, int stacks, int segments, int firstStack) {
  const float pi = std::numbers::pi_v<float>;
  for (int stack = firstStack; stack < stacks; ++stack) {
    // One band's high and the next band's low come from the same arithmetic, so their corners
    // match exactly and merge. With 8 stacks, starting at 4 makes low 0, the equator; an odd stack
    // count would have no band edge there.
    const float low = -pi / 2 + pi * stack / stacks;
    const float high = -pi / 2 + pi * (stack + 1) / stacks;
    for (int segment = 0; segment < segments; ++segment) {
      const Point a = Direction(low, Longitude(segment, segments));
      const Point b = Direction(low, Longitude(segment + 1, segments));
      const Point c = Direction(high, Longitude(segment + 1, segments));
      const Point d = Direction(high, Longitude(segment, segments));
      // At the poles one edge of the patch shrinks to a point, so the triangle holding that edge
      // is left out: a and b meet in the bottom band, c and d in the top one. For 8 stacks of 12
      // segments that makes 192 - 24 = 168 triangles. The unscaled directions serve as normals
      // because the sphere is centred on the origin.
      if (stack != 0) Triangle(out, Scaled(a, 0.5f), Scaled(b, 0.5f), Scaled(c, 0.5f), a, b, c);
      if (stack != stacks - 1) Triangle(out, Scaled(a, 0.5f), Scaled(c, 0.5f), Scaled(d, 0.5f), a, c, d);
    }
  }
}

// A flat disc of radius 0.5 across Y at height y, facing up or down.
void Disc(std::vector<Vertex>& out, float y, bool facingUp) {
  const Point normal{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
  for (int segment = 0; segment < MeshLibrary::round_segments; ++segment) {
    const Point a{0.5f * std::cos(Longitude(segment)), y, 0.5f * std::sin(Longitude(segment))};
    const Point b{0.5f * std::cos(Longitude(segment + 1)), y, 0.5f * std::sin(Longitude(segment + 1))};
    Triangle(out, {0.0f, y, 0.0f}, a, b, normal, normal, normal);
  }
}

// Each face brings its own flat normal, so a corner of the box exists three times, once per face
// meeting there. Merging takes the 36 corners down to 24 vertices, not 8, which keeps the edges
// sharp.
void Box(std::vector<Vertex>& out) {
  const float h = 0.5f;
  Quad(out, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  Quad(out, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  Quad(out, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  Quad(out, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  Quad(out, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  Quad(out, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
}

// Inner radius of the ring, as a fraction of its outer radius of 0.5.
constexpr float ring_inner = 0.8f;

void Ring(std::vector<Vertex>& out) {
  const Point normal{0.0f, 0.0f, -1.0f};
  // Twice the usual segments, each at half the angle: 24 steps of 15 degrees close the circle.
  for (int segment = 0; segment < MeshLibrary::round_segments * 2; ++segment) {
    const float from = Longitude(segment) / 2, to = Longitude(segment + 1) / 2;
    const Point outerA{0.5f * std::cos(from), 0.5f * std::sin(from), 0.0f};
    const Point outerB{0.5f * std::cos(to), 0.5f * std::sin(to), 0.0f};
    Quad(out, Scaled(outerA, ring_inner), outerA, outerB, Scaled(outerB, ring_inner), normal);
  }
}

void Cylinder(std::vector<Vertex>& out) {
  // Side normals point straight out and are shared by neighbouring segments, so the wall shades as
  // round. The discs repeat the rim positions with vertical normals; these do not merge with the
  // wall's, and the rim stays a hard edge.
  for (int segment = 0; segment < MeshLibrary::round_segments; ++segment) {
    const Point a = Direction(0.0f, Longitude(segment));
    const Point b = Direction(0.0f, Longitude(segment + 1));
    const Point a0{a.x * 0.5f, -0.5f, a.z * 0.5f}, b0{b.x * 0.5f, -0.5f, b.z * 0.5f};
    const Point a1{a.x * 0.5f, 0.5f, a.z * 0.5f}, b1{b.x * 0.5f, 0.5f, b.z * 0.5f};
    Triangle(out, a0, b0, b1, a, b, b);
    Triangle(out, a0, b1, a1, a, b, a);
  }
  Disc(out, -0.5f, false);
  Disc(out, 0.5f, true);
}

}  // namespace

std::vector<Vertex> MeshLibrary::Generate(std::size_t kind) {
  std::vector<Vertex> out;
  // The distant sphere has no MeshShape value of its own, so it must be caught before the cast. A
  // new shape needs a case below and a larger kind_count, which moves this last kind up by one.
  if (kind == kind_count - 1) {
    SphereBands(out, distant_sphere_stacks, distant_sphere_segments, 0);
    return out;
  }
  switch (static_cast<MeshShape>(kind)) {
    case MeshShape::Sphere: SphereBands(out, sphere_stacks, round_segments, 0); break;
    case MeshShape::HalfSphere:
      SphereBands(out, sphere_stacks, round_segments, sphere_stacks / 2);
      Disc(out, 0.0f, false);
      break;
    case MeshShape::Box: Box(out); break;
    case MeshShape::Quad:
      Quad(out, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0, 0, -1});
      break;
    case MeshShape::Ring: Ring(out); break;
    case MeshShape::Cylinder: Cylinder(out); break;
  }
  return out;
}

MeshLibrary::MeshLibrary() {
  glGenBuffers(static_cast<GLsizei>(kind_count), vertexBuffers.data());
  glGenBuffers(static_cast<GLsizei>(kind_count), indexBuffers.data());
  for (std::size_t i = 0; i < kind_count; ++i) {
    // Corners generated alike from the same numbers are bit-equal, so they merge exactly.
    std::map<std::array<float, 6>, std::uint16_t> seen;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    for (const Vertex& corner : Generate(i)) {
      std::array<float, 6> key;
      // Relies on Vertex being exactly six floats in a row. The normal is part of the key, so
      // corners at one place with different normals stay apart.
      std::memcpy(key.data(), &corner, sizeof key);
      // The size before the push is the index the new corner will get, so this must run ahead of
      // push_back. Indices are 16-bit, which limits a mesh to 65536 distinct vertices; the full
      // sphere has only 504 corners even before merging.
      const auto [found, added] = seen.try_emplace(key, static_cast<std::uint16_t>(vertices.size()));
      if (added) vertices.push_back(corner);
      indices.push_back(found->second);
    }
    counts[i] = static_cast<int>(indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[i]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffers[i]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

MeshLibrary::~MeshLibrary() {
  glDeleteBuffers(static_cast<GLsizei>(kind_count), vertexBuffers.data());
  glDeleteBuffers(static_cast<GLsizei>(kind_count), indexBuffers.data());
}

// The index buffer binding is stored in the bound vertex array, but the vertex buffer binding is
// not: attribute pointers pick it up when they are set, so they have to be set after this call.
void MeshLibrary::Bind(std::size_t kind) const {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[kind]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffers[kind]);
}

}  // namespace Engine::Sdl
