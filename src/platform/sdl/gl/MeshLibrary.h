#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace Engine::Sdl {

// The built-in meshes, generated once into indexed vertex buffers (shared corners are shaded once,
// which is most of a software driver's cost). Every mesh is of unit size around its
// origin: sphere and half sphere of diameter 1 (the half is the upper one, closed by a disc),
// box of side 1, quad and ring in the XY plane facing -Z, cylinder of diameter 1 and height 1
// along Y. The sphere comes twice: in full, and coarser for balls that cover few pixels. Needs a
// current OpenGL context.
class MeshLibrary {
 public:
  struct Vertex {
    float position[3];
    float normal[3];
  };

  // Rings and segments of the round meshes: a ball is 2 × 12 × (8 − 1) = 168 triangles, round
  // even at full-screen size; a distant one 2 × 8 × (4 − 1) = 48, whose outline still reads as
  // round below about 32 pixels. A software driver's cost follows the triangle count.
  static constexpr int sphere_stacks = 8;
  static constexpr int round_segments = 12;
  static constexpr int distant_sphere_stacks = 4;
  static constexpr int distant_sphere_segments = 8;
  // One mesh per shape, then the distant sphere.
  static constexpr std::size_t kind_count = 7;

  static std::size_t Kind(MeshShape shape, bool distant) {
    return distant && shape == MeshShape::Sphere ? kind_count - 1 : static_cast<std::size_t>(shape);
  }
  // The vertices of a kind of mesh, as a list of triangles.
  static std::vector<Vertex> Generate(std::size_t kind);

  MeshLibrary();
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  // Binds the kind's vertices and indices (into the bound vertex array).
  void Bind(std::size_t kind) const;
  // Of GL_UNSIGNED_SHORT indices, for a triangle list.
  int IndexCount(std::size_t kind) const { return counts[kind]; }

 private:
  std::array<unsigned, kind_count> vertexBuffers{};
  std::array<unsigned, kind_count> indexBuffers{};
  std::array<int, kind_count> counts{};
};

}  // namespace Engine::Sdl
