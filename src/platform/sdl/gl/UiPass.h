#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/gl/ShaderProgram.h"
#include "platform/sdl/gl/TextRenderer.h"
#include "platform/sdl/gl/TextureCache.h"
#include "platform/sdl/gl/TtfFontMetrics.h"
#include "platform/ui/layout/UIMesh.h"

namespace Engine::UI {
class Graphic;
class Text;
class UISystem;
}  // namespace Engine::UI

namespace Engine::Sdl {

// Draws the user interface over the scene: the UI system's draw list in its order, images with
// their sprites and text through SDL_ttf, each multiplied by its graphic's draw multiplier (tint
// and canvas-group alpha), alpha-blended with no depth test. Graphics that follow one another
// with the same texture share one draw call. Needs a current OpenGL context for its whole life.
class UiPass {
 public:
  explicit UiPass(GlslDialect dialect);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // Hands the system this pass's font metrics (laying its labels out again when they were
  // measured with others), prepares its draw list and draws it into the bound target, which
  // covers the system's screen size.
  void Draw(UI::UISystem& system);
  // Gives the system back its stand-in metrics, for a system that outlives this pass.
  void Release(UI::UISystem& system) const;

  const TtfFontMetrics& Fonts() const { return fonts; }
  const TextRenderer& Text() const { return text; }
  const TextureCache& Sprites() const { return sprites; }
  int LastDrawCalls() const { return drawCalls; }

  // The vertex body, without its version lines; the fragments are coloured by
  // ShaderProgram::textured_tint_fragment_body.
  static const char* const vertex_body;

 private:
  struct Batch {
    unsigned texture;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
  };

  void AddText(const UI::Text& label);
  // Queues the mesh's triangles, each vertex colour times the multiplier.
  void Append(const UI::UIMesh& mesh, Color multiplier, const Texture& texture);
  void Upload();

  ShaderProgram program;
  int screenSizeLocation;
  TtfFontMetrics fonts;
  TextRenderer text{fonts};
  TextureCache sprites;
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  std::size_t vertexCapacity = 0;
  std::size_t indexCapacity = 0;
  std::vector<UI::UIMesh::Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Batch> batches;
  UI::UIMesh lineMesh;
  int drawCalls = 0;
};

}  // namespace Engine::Sdl
