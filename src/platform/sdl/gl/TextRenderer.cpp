#include "platform/sdl/gl/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/io/Log.h"

namespace Engine::Sdl {

namespace {

std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t Packed(Color color) {
  return static_cast<std::uint32_t>(Channel(color.r)) << 24 | static_cast<std::uint32_t>(Channel(color.g)) << 16 |
         static_cast<std::uint32_t>(Channel(color.b)) << 8 | Channel(color.a);
}

}  // namespace

const Texture* TextRenderer::Line(std::string_view font, int pixelSize, Color color, std::string_view text) {
  if (text.empty()) return nullptr;
  const std::uint32_t packed = Packed(color);
  auto found = lines.find(std::tuple(font, pixelSize, packed, text));
  if (found == lines.end()) {
    Key key{std::string(font), pixelSize, packed, std::string(text)};
    const SDL_Color ink{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderUTF8_Blended(&fonts.Font(font, pixelSize), std::get<3>(key).c_str(), ink), SDL_FreeSurface);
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
    if (std::exchange(line->second.used, false)) {
      ++line;
    } else {
      line = lines.erase(line);
    }
  }
}

}  // namespace Engine::Sdl
