/*
 * Turns the draw list into one vertex array, one index array and a list of batches, then uploads
 * the arrays and issues a draw call per batch. Labels pass through AddText, which hands Append one
 * quad per line, while other graphics go to Append directly. The arrays are refilled on each Draw,
 * but the OpenGL buffers persist and grow. Font metrics must be in place before the draw list is
 * prepared, and unused text textures are dropped once the labels have asked for theirs.
 */
#include "platform/sdl/gl/UiPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/ui/UISystem.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Engine::Sdl {

// Surfaces arrive top row first, while the mesh's v runs up from the bottom.
const char* const UiPass::vertex_body = R"(
uniform vec2 screenSize;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 textureUv;
out vec4 tint;
void main() {
  textureUv = vec2(uv.x, 1.0 - uv.y);
  tint = color;
  gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

namespace {

// Two floats of position, two of uv and four of colour.
static_assert(sizeof(UI::UIMesh::Vertex) == 8 * sizeof(float),
              "the vertex layout below reads the mesh's vertices as they are");

// Grows a buffer's storage when the data outgrows it, and otherwise only rewrites its contents.
void Fill(unsigned target, std::size_t bytes, const void* data, std::size_t& capacity) {
  if (bytes > capacity) {
    // Growing at least twofold keeps reallocations rare: from 1000 bytes, a need of 1200 reserves
    // 2000, and a need of 5000 reserves 5000.
    capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

UiPass::UiPass(GlslDialect dialect)
    : program(dialect, vertex_body, ShaderProgram::textured_tint_fragment_body),
      screenSizeLocation(program.UniformLocation("screenSize")) {
  program.Use();
  // The sampler reads texture unit 0, the one Draw binds to; the program keeps this value, so it
  // is set once.
  glUniform1i(program.UniformLocation("image"), 0);
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // The vertex array records this index buffer binding, so it must be made while the vertex array
  // is bound. Upload and Draw rely on it and never bind the index buffer themselves.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(UI::UIMesh::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UI::UIMesh::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UI::UIMesh::Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UI::UIMesh::Vertex, color)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

UiPass::~UiPass() {
  glDeleteBuffers(1, &indexBuffer);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void UiPass::Release(UI::UISystem& system) const {
  // A system that has since been given other metrics keeps them.
  if (&system.Fonts() == &fonts) system.UseStandInFontMetrics();
}

void UiPass::Draw(UI::UISystem& system) {
  // Metrics are compared by address, so the new layout happens only on the first Draw with this
  // system or after its metrics were swapped. Labels are marked dirty before PrepareDraw because
  // their lines were measured with the old metrics.
  if (&system.Fonts() != &fonts) {
    system.UseFontMetrics(fonts);
    system.Layout();
    for (const auto& graphic : system.DrawList()) {
      if (graphic && dynamic_cast<const UI::Text*>(graphic.Get())) graphic->SetVerticesDirty();
    }
  }
  system.PrepareDraw();

  vertices.clear();
  indices.clear();
  batches.clear();
  for (const auto& handle : system.DrawList()) {
    if (!handle) continue;
    UI::Graphic& graphic = *handle;
    graphic.ClearMaterialDirty();
    if (const auto* label = dynamic_cast<const UI::Text*>(&graphic)) {
      AddText(*label);
    } else {
      const auto* image = dynamic_cast<const UI::Image*>(&graphic);
      Append(graphic.Mesh(), graphic.DrawMultiplier(), image ? sprites.Sprite(image->Sprite()) : sprites.White());
    }
  }
  // Runs after the labels have marked their lines, so the texture ids held in the batches stay
  // alive for the draw calls below. It also comes before the early return, so a frame with nothing
  // to draw still drops old lines.
  text.EndFrame();
  drawCalls = 0;
  if (batches.empty()) return;

  Upload();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The frame's own alpha stays opaque, so a read-back or a screenshot shows what the window shows.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program.Use();
  const Vector2 screen = system.ScreenSize();
  glUniform2f(screenSizeLocation, screen.x, screen.y);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray);
  for (const Batch& batch : batches) {
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    // The offset into the bound index buffer is in bytes: a batch starting at index 6 begins at
    // byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
    ++drawCalls;
  }
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_BLEND);
  // Depth writes must be on again for a later glClear to clear the depth buffer. Depth testing and
  // face culling stay disabled after this call.
  glDepthMask(GL_TRUE);
}

void UiPass::AddText(const UI::Text& label) {
  const UI::RectPlacement& placement = label.GetRectTransform().Placement();
  // The axis lengths are screen pixels per label unit. Font size 16 at a scale of 1.5 is drawn at
  // 24 pixels, and a texture 36 pixels high then spans 24 units. A zero length would divide by
  // zero below, so such a label is skipped.
  const float unitsX = placement.axisX.Length();
  const float unitsY = placement.axisY.Length();
  if (unitsX <= 0.0f || unitsY <= 0.0f) return;
  // Lines are drawn at the font size they take on the screen, so they stay sharp at any scale.
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.UsedFontSize()) * unitsY));
  for (const UI::Text::Line& line : label.Lines()) {
    const Texture* texture = text.Line(label.Font(), pixelSize, line.text);
    if (!texture) continue;
    const float width = static_cast<float>(texture->Width()) / unitsX;
    const float height = static_cast<float>(texture->Height()) / unitsY;
    const Vector2 topLeft = placement.ToScreen(line.origin);
    // Whole pixels keep the glyphs as SDL_ttf drew them.
    const Vector2 snap{std::round(topLeft.x) - topLeft.x, std::round(topLeft.y) - topLeft.y};
    // The four corners share one shift, so the quad moves without changing shape: a left edge at
    // 10.3 moves by -0.3 to 10.
    const auto corner = [&](float x, float y) { return placement.ToScreen(line.origin + Vector2{x, y}) + snap; };
    lineMesh.Clear();
    // The line's origin is its top left corner and y runs upwards, so the quad extends down to
    // -height.
    lineMesh.AddQuad({corner(0.0f, -height), corner(0.0f, 0.0f), corner(width, 0.0f), corner(width, -height)},
                     {0.0f, 0.0f}, {1.0f, 1.0f}, label.GetColor());
    Append(lineMesh, label.DrawMultiplier(), *texture);
  }
}

// A fully transparent graphic adds nothing, and so does not split a batch between its neighbours.
void UiPass::Append(const UI::UIMesh& mesh, Color multiplier, const Texture& texture) {
  if (mesh.Empty() || multiplier.a <= 0.0f) return;
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (UI::UIMesh::Vertex vertex : mesh.Vertices()) {
    vertex.color = UI::Graphic::Multiply(vertex.color, multiplier);
    vertices.push_back(vertex);
  }
  const auto firstIndex = static_cast<std::uint32_t>(indices.size());
  // Mesh indices count from the mesh's own first vertex; with 4 vertices already queued, index 2
  // becomes 6.
  for (std::uint32_t index : mesh.Indices()) indices.push_back(base + index);
  const auto count = static_cast<std::uint32_t>(mesh.Indices().size());
  // Only the last batch may grow. Joining an earlier one with the same texture would change the
  // painting order, and its indices would no longer be contiguous.
  if (!batches.empty() && batches.back().texture == texture.Id()) {
    batches.back().indexCount += count;
  } else {
    batches.push_back({texture.Id(), firstIndex, count});
  }
}

void UiPass::Upload() {
  // Binding the vertex array also binds its index buffer, which the second Fill writes to; the
  // array buffer is not part of that state and is bound separately.
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  Fill(GL_ARRAY_BUFFER, vertices.size() * sizeof(UI::UIMesh::Vertex), vertices.data(), vertexCapacity);
  Fill(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(), indexCapacity);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace Engine::Sdl
