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
// along Y. Needs a current OpenGL context.
class MeshLibrary {
 public:
  struct Vertex {
    float position[3];
    float normal[3];
  };

  // Rings and segments of the round meshes: a ball is 2 × 12 × (8 − 1) = 168 triangles, cheap
  // enough for hundreds of balls on a software driver and still round at full-screen size.
  static constexpr int sphere_stacks = 8;
  static constexpr int round_segments = 12;
  static constexpr std::size_t shape_count = 6;

  // The vertices of a shape, as a list of triangles.
  static std::vector<Vertex> Generate(MeshShape shape);

  MeshLibrary();
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  // Binds the shape's vertices and indices (into the bound vertex array).
  void Bind(MeshShape shape) const;
  // Of GL_UNSIGNED_SHORT indices, for a triangle list.
  int IndexCount(MeshShape shape) const { return counts[Index(shape)]; }

  static std::size_t Index(MeshShape shape) { return static_cast<std::size_t>(shape); }

 private:
  std::array<unsigned, shape_count> vertexBuffers{};
  std::array<unsigned, shape_count> indexBuffers{};
  std::array<int, shape_count> counts{};
};

}  // namespace Engine::Sdl
