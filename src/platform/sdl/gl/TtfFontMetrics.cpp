/*
 * Opens fonts on demand into a map keyed by name and size, which both the measuring methods and
 * outside callers of Font share. A name that fails falls back to the bundled font at the same
 * size.
 */
#include "platform/sdl/gl/TtfFontMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"

namespace Engine::Sdl {

TtfFontMetrics::TtfFontMetrics() {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf does not start: ") + TTF_GetError());
  // Opening the bundled font here reports a missing one at start-up. The destructor does not run
  // when a constructor throws, so SDL_ttf is shut down by hand.
  if (!Open(default_font, 12)) {
    TTF_Quit();
    throw std::runtime_error(std::string("the bundled font does not open: ") + TTF_GetError());
  }
}

TtfFontMetrics::~TtfFontMetrics() {
  // Fonts must close while SDL_ttf still runs; left to member destruction, they would close after
  // TTF_Quit.
  fonts.clear();
  TTF_Quit();
}

void TtfFontMetrics::Closer::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

float TtfFontMetrics::TextWidth(std::string_view font, int size, std::string_view text) const {
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(&Font(font, size), std::string(text).c_str(), &width, &height) != 0) return 0.0f;
  return static_cast<float>(width);
}

float TtfFontMetrics::LineHeight(std::string_view font, int size) const {
  return static_cast<float>(TTF_FontLineSkip(&Font(font, size)));
}

TTF_Font& TtfFontMetrics::Font(std::string_view font, int size) const {
  size = std::max(size, 1);
  const std::string_view name = font.empty() ? std::string_view(default_font) : font;
  const auto found = fonts.find(std::tuple(name, size));
  TTF_Font* opened = found != fonts.end() ? found->second.get() : Open(std::string(name), size);
  if (opened) return *opened;
  // Ends the fallback: without this check a bundled font that fails at this size would make Font
  // call itself without end.
  if (name == default_font) throw std::runtime_error("the bundled font does not open");
  // A font that failed is tried and logged once per size.
  return Font(default_font, size);
}

TTF_Font* TtfFontMetrics::Open(const std::string& font, int size) const {
  const std::string file = (DataFolders::Assets() / font).string();
  TTF_Font* opened = TTF_OpenFont(file.c_str(), size);
  if (!opened) Log::Warning("cannot open the font " + file + ": " + TTF_GetError());
  // A failure is stored as a null pointer, which Font finds next time instead of opening the file
  // again.
  fonts.emplace(std::tuple(font, size), std::unique_ptr<TTF_Font, Closer>(opened));
  return opened;
}

}  // namespace Engine::Sdl
