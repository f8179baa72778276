/*
 * Turns the visible renderers of a world into two flat arrays, mesh instances and camera-facing
 * quads, and draws them in two phases. Collecting fills per-shape opaque lists and staging lists,
 * ordering sorts them and copies them into the final arrays, and uploading hands those to the
 * driver. The drawing loops then walk the final arrays with running offsets, so their order must
 * match the one the sorting step wrote. Camera position and axes are stored first, because depths,
 * sprites, lines and particles all use them.
 */
#include "platform/sdl/gl/ScenePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/core/object/GameObject.h"
#include "platform/core/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine::Sdl {

// Locations 0 and 1 advance per vertex, 2 to 8 per instance; the numbers must match the
// constructor and DrawMeshes. For the normal, a column scaled by 2 has squared length 4, and 2 / 4
// leaves the wanted inverse scale of 0.5. The 1e-12 floor keeps an axis scaled to zero from
// dividing by zero.
const char* const ScenePass::mesh_vertex_body = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec4 color;
layout(location = 7) in float lit;
layout(location = 8) in vec4 rim;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
out vec4 tint;
out float shading;
out vec4 rimLight;
void main() {
  mat4 model = mat4(model0, model1, model2, model3);
  vec4 world = model * vec4(position, 1.0);
  // The model is translate * rotate * scale, so its inverse transpose is the rotation times the
  // inverse scale: each column divided by its squared length.
  mat3 linear = mat3(model);
  vec3 inverseSquares = 1.0 / max(vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                                       dot(linear[2], linear[2])), vec3(1e-12));
  worldNormal = linear * (normal * inverseSquares);
  worldPosition = world.xyz;
  tint = color;
  shading = lit;
  rimLight = rim;
  gl_Position = viewProjection * world;
}
)";

// Interpolation shortens normals, hence the normalize. Ambient and diffuse add up to 1, so a
// surface squarely facing the light keeps its full tint before the rim is added. The rim grows
// toward the silhouette, where `edge` nears 1. A `shading` of 0 returns the plain tint, without
// light or rim.
const char* const ScenePass::mesh_fragment_body = R"(
uniform vec3 eye;
uniform vec3 towardLight;
uniform float ambient;
uniform float diffuse;
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 tint;
in float shading;
// The rim's colour times its strength, and its power.
in vec4 rimLight;
out vec4 fragColor;
void main() {
  vec3 n = normalize(worldNormal);
  vec3 toEye = normalize(eye - worldPosition);
  // Quads and rings are seen from both sides.
  if (dot(n, toEye) < 0.0) n = -n;
  float light = ambient + diffuse * max(dot(n, towardLight), 0.0);
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  vec3 lit = tint.rgb * light + rimLight.rgb * pow(edge, rimLight.w);
  fragColor = vec4(mix(tint.rgb, lit, shading), tint.a);
}
)";

// There is no model matrix here: the corners are already in world space when AddQuad stages them.
const char* const ScenePass::quad_vertex_body = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 textureUv;
out vec4 tint;
void main() {
  textureUv = uv;
  tint = color;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

namespace {

using Clock = std::chrono::steady_clock;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void Store(float* out, Vector3 v, float w) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
  out[3] = w;
}

void Store(float* out, Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

// A renderer without a material draws with the defaults.
void StoreRim(float* out, const Material* material) {
  // Strength is multiplied in here, so the shader needs only four floats: the scaled colour and,
  // in the last one, the power.
  const Color color = material ? material->RimColor() : Material::default_rim_color;
  const float strength = material ? material->RimStrength() : Material::default_rim_strength;
  const float power = material ? material->RimPower() : Material::default_rim_power;
  Store(out, Vector3(color.r, color.g, color.b) * strength, power);
}

}  // namespace

void ScenePass::CameraBackground(const Camera& camera, Color& bottom, Color& top) {
  const Material* background = camera.Background().get();
  if (background && background->Shader() == ShaderKind::GradientBackground) {
    bottom = background->GetColor("ColorA");
    top = background->GetColor("ColorB");
  } else {
    bottom = top = camera.BackgroundColor();
  }
}

// The uniform locations are read from the two programs, so the programs must stay declared before
// them in the class: members are initialised in declaration order.
ScenePass::ScenePass(GlslDialect dialect)
    : meshProgram(dialect, mesh_vertex_body, mesh_fragment_body),
      quadProgram(dialect, quad_vertex_body, ShaderProgram::textured_tint_fragment_body),
      meshViewProjection(meshProgram.UniformLocation("viewProjection")),
      meshEye(meshProgram.UniformLocation("eye")),
      meshLight(meshProgram.UniformLocation("towardLight")),
      meshAmbient(meshProgram.UniformLocation("ambient")),
      meshDiffuse(meshProgram.UniformLocation("diffuse")),
      quadViewProjection(quadProgram.UniformLocation("viewProjection")),
      quadTexture(quadProgram.UniformLocation("image")),
      instanceBuffer(GL_ARRAY_BUFFER),
      quadBuffer(GL_ARRAY_BUFFER),
      quadIndices(GL_ELEMENT_ARRAY_BUFFER) {
  glGenVertexArrays(static_cast<GLsizei>(MeshLibrary::kind_count), meshArrays);
  for (std::size_t shape = 0; shape < MeshLibrary::kind_count; ++shape) {
    // The vertex array is bound first because it records the index buffer bound while it is
    // current. DrawMeshes later binds only the vertex array and relies on that record.
    glBindVertexArray(meshArrays[shape]);
    meshes.Bind(shape);
    using Vertex = MeshLibrary::Vertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex. Their
    // pointers are left to DrawMeshes, since the starting offset differs from draw to draw.
    for (GLuint attribute = 2; attribute <= 8; ++attribute) {
      glEnableVertexAttribArray(attribute);
      glVertexAttribDivisor(attribute, 1);
    }
  }
  glGenVertexArrays(1, &quadArray);
  glBindVertexArray(quadArray);
  // Each glVertexAttribPointer below captures the buffer bound to GL_ARRAY_BUFFER at that moment,
  // and the vertex array keeps the index buffer, so DrawQuads has to bind neither.
  quadBuffer.Bind();
  quadIndices.Bind();
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
  // Unbound so that a later index buffer binding elsewhere does not change the quads' vertex
  // array.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ScenePass::~ScenePass() {
  glDeleteVertexArrays(static_cast<GLsizei>(MeshLibrary::kind_count), meshArrays);
  glDeleteVertexArrays(1, &quadArray);
}

int ScenePass::ResourcesCreated() const {
  return textures.TexturesCreated() + instanceBuffer.Allocations() + quadBuffer.Allocations() +
         quadIndices.Allocations();
}

void ScenePass::Draw(const RenderWorld& world, int width, int height) {
  // Reset ahead of the early return, so a frame without a camera reports no draw calls instead of
  // the previous count.
  drawCalls = 0;
  const Camera* camera = world.MainCamera();
  if (!camera) {
    buildMilliseconds = 0.0;
    return;
  }
  const Clock::time_point start = Clock::now();
  // The lower bound of 1 keeps the aspect ratio from dividing by a zero height.
  Collect(world, *camera, std::max(width, 1), std::max(height, 1));
  buildMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  Upload();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Culling is off because flat shapes show both faces; the fragment shader turns the normal
  // toward the eye instead.
  glDisable(GL_CULL_FACE);
  meshProgram.Use();
  glUniformMatrix4fv(meshViewProjection, 1, GL_FALSE, viewProjection);
  glUniform3f(meshEye, eye.x, eye.y, eye.z);
  const Vector3 light = toward_light.Normalized();
  glUniform3f(meshLight, light.x, light.y, light.z);
  glUniform1f(meshAmbient, ambient);
  glUniform1f(meshDiffuse, diffuse);
  // `first` walks the shapes in the same order in which Order appended them. With 3 instances of
  // shape 0 and 2 of shape 1, the draws start at 0 and 3, and the transparent meshes begin at 5.
  std::size_t first = 0;
  for (std::size_t shape = 0; shape < MeshLibrary::kind_count; ++shape) {
    DrawMeshes(shape, first, opaque[shape].size());
    first += opaque[shape].size();
  }

  glEnable(GL_BLEND);
  // Alpha has its own source factor of 1, so a target alpha of 1 stays 1: drawing 0.5 over it
  // gives 0.5 + 1 × 0.5. With GL_SRC_ALPHA for alpha too it would drop to 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent things are still tested against the opaque depth but do not write their own, so
  // one never hides another that is drawn after it.
  glDepthMask(GL_FALSE);
  quadProgram.Use();
  glUniformMatrix4fv(quadViewProjection, 1, GL_FALSE, viewProjection);
  glUniform1i(quadTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  // Neighbours in the sorted order that share a mesh or a texture go in one draw.
  std::size_t meshFirst = first, quadFirst = 0;
  // Only adjacent items merge, because joining distant ones would break the back-to-front order.
  // Single quads with texture A, A, then a mesh, then A make three draws: quads 0 and 1, one
  // instance, quad 2. Each pass takes at least item `i` itself, so the loop always advances.
  for (std::size_t i = 0; i < transparent.size();) {
    const Transparent& run = transparent[i];
    std::size_t count = 0;
    std::size_t end = i;
    for (; end < transparent.size() && transparent[end].isMesh == run.isMesh &&
           transparent[end].shapeOrTexture == run.shapeOrTexture;
         ++end) {
      count += transparent[end].count;
    }
    if (run.isMesh) {
      // The quad program is the one in use between runs, so a mesh run switches away and back. The
      // mesh uniforms set earlier are still there, since GL keeps them in the program object.
      meshProgram.Use();
      DrawMeshes(run.shapeOrTexture, meshFirst, count);
      quadProgram.Use();
      meshFirst += count;
    } else {
      DrawQuads(run.shapeOrTexture, quadFirst, count);
      quadFirst += count;
    }
    i = end;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  // glClear obeys the depth mask, so if writing stayed off, the next frame's clear would leave the
  // old depth values in place.
  glDepthMask(GL_TRUE);
}

// Stores the camera state, empties the lists and stages the meshes, then lets CollectTransparent
// add the other renderers and Order build the final arrays. Clearing a vector keeps its capacity,
// so frames of similar content allocate little.
void ScenePass::Collect(const RenderWorld& world, const Camera& camera, int width, int height) {
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const Transform& view = camera.GetTransform();
  eye = view.Position();
  cameraRight = view.Right().Normalized();
  cameraUp = view.Up().Normalized();
  cameraForward = view.Forward().Normalized();
  const float nearPlane = camera.NearClipPlane();
  // The field of view is in degrees and halved, hence 360. For 60 degrees, 1 / tan(30°) is about
  // 1.73, and at a height of 720 one unit at distance 1 covers about 623 pixels.
  const float focal = 1.0f / std::tan(camera.FieldOfView() * std::numbers::pi_v<float> / 360.0f);
  const float pixelsPerUnit = focal * 0.5f * static_cast<float>(height);
  const std::array<float, 16> columns = camera.ViewProjection(aspect);
  std::copy(columns.begin(), columns.end(), viewProjection);

  for (auto& list : opaque) list.clear();
  stagedInstances.clear();
  stagedQuads.clear();
  transparent.clear();
  for (const Engine::Renderer* renderer : world.Renderers()) {
    if (!renderer->IsVisible()) continue;
    const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer);
    if (!mesh) continue;
    const Transform& placement = mesh->GetTransform();
    const Quaternion rotation = placement.Rotation();
    const Vector3 scale = placement.LossyScale();
    const Vector3 position = placement.Position();
    const Color color = mesh->ResolvedColor("_Color");
    const Material* material = mesh->SharedMaterial().get();
    Instance instance;
    // The first three columns are the rotated axes times their scale, with w 0 because they are
    // directions; the fourth is the position with w 1, which makes it translate points.
    Store(instance.model, rotation * Vector3::Right() * scale.x, 0.0f);
    Store(instance.model + 4, rotation * Vector3::Up() * scale.y, 0.0f);
    Store(instance.model + 8, rotation * Vector3::Forward() * scale.z, 0.0f);
    Store(instance.model + 12, position, 1.0f);
    Store(instance.color, color);
    // Only a material with the unlit shader turns lighting off; a mesh without a material is lit.
    instance.lit = material && material->Shader() == ShaderKind::Unlit ? 0.0f : 1.0f;
    StoreRim(instance.rim, material);
    // Estimates the size on screen from the largest scale, taking the mesh as one unit across. At
    // 623 pixels per unit, scale 1 at depth 25 gives about 25 pixels, below distant_pixels, while
    // at depth 10 it gives 62. Depth is held at the near plane or beyond, so a mesh beside or
    // behind the eye does not yield a zero or negative divisor.
    const float across = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}) * pixelsPerUnit /
                         std::max(Vector3::Dot(position - eye, cameraForward), nearPlane);
    const std::size_t shape = MeshLibrary::Kind(mesh->Mesh(), across < distant_pixels);
    if (color.a >= 1.0f) {
      opaque[shape].push_back(instance);
    } else {
      // Must come before the push: AddTransparent records the current size of the staging list as
      // the index this instance is about to get.
      AddTransparent(0, position, true, static_cast<unsigned>(shape));
      stagedInstances.push_back(instance);
    }
  }
  CollectTransparent(world);
  Order();
}

// Sprites, lines and particle systems each add one Transparent entry and then their quads, in that
// order, because the entry's start is the quad count at the time it is added. Meshes are left out,
// having been staged by Collect.
void ScenePass::CollectTransparent(const RenderWorld& world) {
  for (const Engine::Renderer* renderer : world.Renderers()) {
    if (!renderer->IsVisible()) continue;
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
      if (sprite->Sprite().empty()) continue;
      const Texture* texture = textures.Asset(sprite->Sprite());
      if (!texture) continue;
      const Transform& placement = sprite->GetTransform();
      const Vector3 scale = placement.LossyScale();
      const Vector3 center = placement.Position();
      // Half extents, so the scale is the full height and the width follows the image: a 200 × 100
      // texture at scale 1 becomes 2 units wide and 1 high. Only position and scale are used; the
      // sprite's own rotation has no effect.
      const Vector3 right =
          cameraRight * (0.5f * scale.x * static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
      const Vector3 up = cameraUp * (0.5f * scale.y);
      AddTransparent(sprite->SortingOrder(), center, false, texture->Id());
      AddQuad(center - right - up, center + right - up, center + right + up, center - right + up,
              Multiply(sprite->GetColor(), sprite->ResolvedColor("_Color")));
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(renderer)) {
      line->WorldPositions(linePoints);
      // Fewer than two points make no segment, and leaving here also keeps the division by the
      // point count below away from zero.
      if (linePoints.size() < 2) continue;
      const Color color = Multiply(line->GetColor(), line->ResolvedColor("_Color"));
      Vector3 middle = Vector3::Zero();
      for (Vector3 point : linePoints) middle += point;
      // The whole line sorts as one thing, at the depth of the mean of its points.
      AddTransparent(0, middle / static_cast<float>(linePoints.size()), false, textures.White().Id());
      const std::size_t before = stagedQuads.size();
      for (std::size_t i = 1; i < linePoints.size(); ++i) {
        const Vector3 from = linePoints[i - 1], to = linePoints[i];
        // Across the segment and across the view, so the strip faces the camera.
        const Vector3 side = Vector3::Cross(to - from, eye - (from + to) * 0.5f).Normalized() * (0.5f * line->Width());
        AddQuad(from - side, to - side, to + side, from + side, color);
      }
      // Replaces the count of 1 that AddTransparent put in. Three points give two segments, so 8
      // new vertices and a count of 2. The last entry is still this line's, as nothing else is
      // added in between.
      transparent.back().count = (stagedQuads.size() - before) / 4;
    }
  }
  for (const ParticleSystem* system : world.ParticleSystems()) {
    // An empty system would otherwise leave an entry with no quads in the sorted list, where it
    // could split a run of neighbours.
    if (!system->IsActiveAndEnabled() || system->Particles().empty()) continue;
    // The system is sorted once, by its own position. Its particles keep their listed order and
    // are not sorted among themselves.
    AddTransparent(0, system->GetTransform().Position(), false, textures.Dot().Id());
    for (const ParticleSystem::Particle& particle : system->Particles()) {
      const Vector3 right = cameraRight * (0.5f * particle.size), up = cameraUp * (0.5f * particle.size);
      const Vector3 p = particle.position;
      AddQuad(p - right - up, p + right - up, p + right + up, p - right + up, particle.color);
    }
    transparent.back().count = system->Particles().size();
  }
}

// Depth is measured along the view direction, not as the distance to the eye, and is negative
// behind the camera. `first` counts instances for a mesh and quads otherwise: with 8 vertices
// staged it is 2. The count starts at 1, which callers adding more or fewer quads overwrite
// afterwards.
void ScenePass::AddTransparent(int sortingOrder, Vector3 position, bool isMesh, unsigned shapeOrTexture) {
  transparent.push_back({sortingOrder, Vector3::Dot(position - eye, cameraForward), isMesh, shapeOrTexture,
                         isMesh ? stagedInstances.size() : stagedQuads.size() / 4, 1, transparent.size()});
}

// Corners go round the quad, from bottom left by way of bottom right and top right to top left for
// sprites and particles, which is the order the index pattern in Upload expects. Exactly four
// vertices are added per call; the divisions by 4 elsewhere depend on it.
void ScenePass::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
  const Vector3 corners[4] = {a, b, c, d};
  const float uvs[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  for (int i = 0; i < 4; ++i) {
    QuadVertex vertex;
    vertex.position[0] = corners[i].x;
    vertex.position[1] = corners[i].y;
    vertex.position[2] = corners[i].z;
    vertex.uv[0] = uvs[i][0];
    // Images are stored top row first.
    vertex.uv[1] = 1.0f - uvs[i][1];
    Store(vertex.color, color);
    stagedQuads.push_back(vertex);
  }
}

void ScenePass::Order() {
  // Ties keep the order things were listed in; not stable_sort, which takes a buffer every frame.
  std::sort(transparent.begin(), transparent.end(), [](const Transparent& a, const Transparent& b) {
    // The sorting order outranks depth: order 0 at depth 10, order 0 at depth 5 and order 1 at
    // depth 20 are drawn in just that sequence, although the last is farthest away.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.listed < b.listed;
  });
  // Opaque ones near to far, so hidden surfaces fail the depth test before they are shaded.
  const auto depth = [this](const Instance& instance) {
    // Elements 12 to 14 are the translation column, so the depth comes from the instance itself
    // and need not be stored in it.
    return Vector3::Dot(Vector3(instance.model[12], instance.model[13], instance.model[14]) - eye, cameraForward);
  };
  instances.clear();
  for (auto& list : opaque) {
    std::sort(list.begin(), list.end(), [&](const Instance& a, const Instance& b) { return depth(a) < depth(b); });
    instances.insert(instances.end(), list.begin(), list.end());
  }
  quads.clear();
  for (Transparent& item : transparent) {
    if (item.isMesh) {
      // `first` still refers to the staging lists and is not updated for the final arrays. Draw
      // therefore ignores it and counts through `instances` and `quads` in this same sorted order.
      // A mesh entry stands for exactly one instance, so one copy is enough.
      instances.push_back(stagedInstances[item.first]);
    } else {
      const auto from = stagedQuads.begin() + static_cast<std::ptrdiff_t>(item.first * 4);
      quads.insert(quads.end(), from, from + static_cast<std::ptrdiff_t>(item.count * 4));
    }
  }
}

void ScenePass::Upload() {
  instanceBuffer.Upload(instances.data(), instances.size() * sizeof(Instance));
  // The index buffer binding belongs to the current vertex array, so the quads' own one has to be
  // bound before their indices are uploaded.
  glBindVertexArray(quadArray);
  quadBuffer.Upload(quads.data(), quads.size() * sizeof(QuadVertex));
  const std::size_t needed = quads.size() / 4;
  if (needed > indexedQuads) {
    // Rounding up to a power of two makes re-uploads rare: 5 quads index 8, and nothing more is
    // sent until a frame needs 9. The pattern depends only on a quad's number, so indices from
    // earlier frames stay valid.
    indexedQuads = std::bit_ceil(needed);
    indexPattern.clear();
    for (unsigned quad = 0; quad < indexedQuads; ++quad) {
      // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6 and 4, 6,
      // 7.
      for (unsigned corner : {0u, 1u, 2u, 0u, 2u, 3u}) indexPattern.push_back(quad * 4 + corner);
    }
    quadIndices.Upload(indexPattern.data(), indexPattern.size() * sizeof(unsigned));
  }
  glBindVertexArray(0);
}

// Draws `count` instances from `firstInstance` on. The draw call has no argument for a first
// instance, so the attribute pointers are moved instead. The mesh program must already be in use.
void ScenePass::DrawMeshes(std::size_t shape, std::size_t firstInstance, std::size_t count) {
  if (count == 0) return;
  glBindVertexArray(meshArrays[shape]);
  // glVertexAttribPointer captures the buffer bound at the time of the call, so this must precede
  // the pointers below.
  instanceBuffer.Bind();
  const std::size_t base = firstInstance * sizeof(Instance);
  for (GLuint column = 0; column < 4; ++column) {
    // A matrix takes four locations of one vec4 each, 16 bytes apart. An Instance is 25 floats, or
    // 100 bytes, so column 2 of instance 3 starts at byte 332.
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * 4 * sizeof(float)));
  }
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(base + offsetof(Instance, color)));
  glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(base + offsetof(Instance, lit)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(base + offsetof(Instance, rim)));
  glDrawElementsInstanced(GL_TRIANGLES, meshes.IndexCount(shape), GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(count));
  ++drawCalls;
}

// Expects the quad program in use and texture unit 0 active, as Draw leaves them.
void ScenePass::DrawQuads(unsigned texture, std::size_t firstQuad, std::size_t count) {
  if (count == 0) return;
  glBindVertexArray(quadArray);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The offset is in bytes into the indices, six of 4 bytes per quad: quad 3 starts at byte 72.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(firstQuad * 6 * sizeof(unsigned)));
  ++drawCalls;
}

}  // namespace Engine::Sdl
