/*
 * Keeps drawn lines of text in a map: asking for a line marks its entry used, and the end of a
 * frame erases unmarked entries.
 */
#include "platform/sdl/gl/TextRenderer.h"

#include <SDL_ttf.h>

#include <memory>
#include <utility>

#include "platform/core/io/Log.h"

namespace Engine::Sdl {

const Texture* TextRenderer::Line(std::string_view font, int pixelSize, std::string_view text) {
  if (text.empty()) return nullptr;
  auto found = lines.find(std::tuple(font, pixelSize, text));
  if (found == lines.end()) {
    Key key{std::string(font), pixelSize, std::string(text)};
    const SDL_Color white{255, 255, 255, 255};
    // SDL_ttf needs a terminated string, which a view need not be, so the key's own copy is drawn
    // before the key is moved into the map.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderUTF8_Blended(&fonts.Font(font, pixelSize), std::get<2>(key).c_str(), white), SDL_FreeSurface);
    if (!surface) Log::Warning(std::string("cannot draw a line of text: ") + TTF_GetError());
    found =
        lines.emplace(std::move(key), Entry{surface ? std::optional<Texture>(std::in_place, *surface) : std::nullopt})
            .first;
    if (surface) ++created;
  }
  found->second.used = true;
  return found->second.texture ? &*found->second.texture : nullptr;
}

void TextRenderer::EndFrame() {
  for (auto line = lines.begin(); line != lines.end();) {
    // Reads and clears the mark at once, so a line survives this call but not the next unless
    // asked for again.
    if (std::exchange(line->second.used, false)) {
      ++line;
    } else {
      line = lines.erase(line);
    }
  }
}

}  // namespace Engine::Sdl
