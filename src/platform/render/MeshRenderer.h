#pragma once

#include "platform/render/Renderer.h"

namespace Engine {

// The built-in meshes, each of unit size around the object's origin (scaled by its transform).
enum class MeshShape { Sphere, HalfSphere, Box, Quad, Ring, Cylinder };

// Draws one of the built-in meshes with the renderer's material.
class MeshRenderer : public Renderer {
 public:
  explicit MeshRenderer(MeshShape mesh = MeshShape::Sphere) : mesh(mesh) {}

  MeshShape Mesh() const { return mesh; }
  void SetMesh(MeshShape value) { mesh = value; }

 private:
  MeshShape mesh;
};

}  // namespace Engine
