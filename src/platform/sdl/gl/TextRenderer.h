#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/gl/Texture.h"
#include "platform/sdl/gl/TtfFontMetrics.h"
#include "platform/sdl/gl/ViewLess.h"

namespace Engine::Sdl {

// Lines of text drawn through SDL_ttf into textures, in white, one per line text, font and pixel
// size; whoever draws one tints it with the label's colour. A line asked for again with the same
// three reuses its texture, so a label that does not change, or only changes its colour (a fade),
// makes no texture; a line not asked for during a frame is dropped at its end.
// Needs a current OpenGL context for its whole life.
class TextRenderer {
 public:
  explicit TextRenderer(const TtfFontMetrics& fonts) : fonts(fonts) {}

  // The line drawn in white (straight alpha) on a clear background; empty text, or a line SDL_ttf
  // cannot draw (logged once), gives null. Sizes are in pixels.
  const Texture* Line(std::string_view font, int pixelSize, std::string_view text);
  // Drops the textures no line asked for since the last call.
  void EndFrame();

  int TexturesCreated() const { return created; }
  int TexturesHeld() const { return static_cast<int>(lines.size()); }

 private:
  using Key = std::tuple<std::string, int, std::string>;
  struct Entry {
    // Empty when SDL_ttf could not draw the line, so the failure is logged once.
    std::optional<Texture> texture;
    bool used = true;
  };

  const TtfFontMetrics& fonts;
  std::map<Key, Entry, ViewLess> lines;
  int created = 0;
};

}  // namespace Engine::Sdl
