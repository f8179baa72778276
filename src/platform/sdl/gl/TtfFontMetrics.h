#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/gl/ViewLess.h"
#include "platform/ui/layout/FontMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine::Sdl {

// Text measured with the fonts SDL_ttf draws it with. A font is named by its path inside the
// asset folder; an empty name, or a font that cannot be opened (logged once), means the bundled
// font. Each font is opened once per size and kept for the object's life.
class TtfFontMetrics : public UI::FontMetrics {
 public:
  static constexpr const char* default_font = "DejaVuSans.ttf";

  // Throws std::runtime_error when SDL_ttf cannot start or the bundled font cannot be opened.
  TtfFontMetrics();
  ~TtfFontMetrics() override;
  TtfFontMetrics(const TtfFontMetrics&) = delete;
  TtfFontMetrics& operator=(const TtfFontMetrics&) = delete;

  float TextWidth(std::string_view font, int size, std::string_view text) const override;
  float LineHeight(std::string_view font, int size) const override;

  // The opened font; sizes below 1 count as 1.
  TTF_Font& Font(std::string_view font, int size) const;

 private:
  struct Closer {
    void operator()(TTF_Font* font) const;
  };

  TTF_Font* Open(const std::string& font, int size) const;

  // Fonts that failed to open stay as empty entries.
  mutable std::map<std::tuple<std::string, int>, std::unique_ptr<TTF_Font, Closer>, ViewLess> fonts;
};

}  // namespace Engine::Sdl
