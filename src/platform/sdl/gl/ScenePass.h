#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/sdl/gl/MeshLibrary.h"
#include "platform/sdl/gl/ShaderProgram.h"
#include "platform/sdl/gl/StreamBuffer.h"
#include "platform/sdl/gl/TextureCache.h"

namespace Engine {
class Camera;
class RenderWorld;
}  // namespace Engine

namespace Engine::Sdl {

// Draws what a RenderWorld lists, seen by its main camera, into the bound target: first the
// opaque meshes, one instanced draw per kind of mesh (near and distant spheres are two kinds);
// then everything transparent (meshes with alpha below 1, sprites, lines, particles) back to
// front, lower sorting orders first, with neighbours that share a mesh or a texture drawn
// together. Sprites, lines and particles are quads facing the camera. Needs a current OpenGL context for its whole
// life.
class ScenePass {
 public:
  // Lighting of lit meshes: one directional light (the direction toward it, from above left and
  // in front), an ambient share, and each material's rim (Material::SetRim).
  static constexpr Vector3 toward_light{-0.35f, 0.8f, -0.5f};
  static constexpr float ambient = 0.45f;
  static constexpr float diffuse = 0.55f;
  // A sphere less than this many pixels across is drawn with the coarser mesh.
  static constexpr float distant_pixels = 32.0f;

  // The shader bodies, without their version lines; quads are coloured by
  // ShaderProgram::textured_tint_fragment_body.
  static const char* const mesh_vertex_body;
  static const char* const mesh_fragment_body;
  static const char* const quad_vertex_body;

  // The gradient a camera wants behind everything: its background material's "ColorA" (bottom)
  // and "ColorB" (top) when it has a gradient background material, else its colour twice.
  static void CameraBackground(const Camera& camera, Color& bottom, Color& top);

  explicit ScenePass(GlslDialect dialect);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  // Over a viewport of width × height pixels; draws nothing without a main camera.
  void Draw(const RenderWorld& world, int width, int height);

  // Of the last Draw: draw calls sent, and the CPU time spent building the draw lists (before
  // anything is handed to the driver).
  int DrawCalls() const { return drawCalls; }
  double BuildMilliseconds() const { return buildMilliseconds; }
  // Buffer storage and textures made since construction; constant while frames stay alike.
  int ResourcesCreated() const;

 private:
  // Per instance: the model matrix by columns, the colour, 1 for lit or 0 for unlit, and the rim
  // (colour times strength, then power).
  struct Instance {
    float model[16];
    float color[4];
    float lit;
    float rim[4];
  };
  struct QuadVertex {
    float position[3];
    float uv[2];
    float color[4];
  };
  // One transparent thing: a mesh instance, or quads with one texture.
  struct Transparent {
    int sortingOrder;
    float depth;
    bool isMesh;
    unsigned shapeOrTexture;  // a MeshLibrary kind, or a texture
    std::size_t first;        // into stagedInstances or stagedQuads
    std::size_t count;
    std::size_t listed;  // its place in the list, which breaks ties
  };

  void Collect(const RenderWorld& world, const Camera& camera, int width, int height);
  void CollectTransparent(const RenderWorld& world);
  // Puts the transparent things, sorted, after the opaque instances and into the quad list.
  void Order();
  void AddTransparent(int sortingOrder, Vector3 position, bool isMesh, unsigned shapeOrTexture);
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color);
  void Upload();
  void DrawMeshes(std::size_t kind, std::size_t firstInstance, std::size_t count);
  void DrawQuads(unsigned texture, std::size_t firstQuad, std::size_t count);

  ShaderProgram meshProgram;
  ShaderProgram quadProgram;
  int meshViewProjection;
  int meshEye;
  int meshLight;
  int meshAmbient;
  int meshDiffuse;
  int quadViewProjection;
  int quadTexture;
  MeshLibrary meshes;
  TextureCache textures;
  StreamBuffer instanceBuffer;
  StreamBuffer quadBuffer;
  StreamBuffer quadIndices;
  std::size_t indexedQuads = 0;
  unsigned meshArrays[MeshLibrary::kind_count] = {};
  unsigned quadArray = 0;

  // Rebuilt every frame, storage kept.
  float viewProjection[16] = {};
  Vector3 eye;
  Vector3 cameraRight;
  Vector3 cameraUp;
  Vector3 cameraForward;
  std::vector<Instance> opaque[MeshLibrary::kind_count];
  std::vector<Instance> stagedInstances;
  std::vector<QuadVertex> stagedQuads;
  std::vector<Transparent> transparent;
  // What is uploaded: the opaque instances by shape, then the transparent ones in drawing order.
  std::vector<Instance> instances;
  std::vector<QuadVertex> quads;
  std::vector<Vector3> linePoints;
  std::vector<unsigned> indexPattern;

  int drawCalls = 0;
  double buildMilliseconds = 0.0;
};

}  // namespace Engine::Sdl
