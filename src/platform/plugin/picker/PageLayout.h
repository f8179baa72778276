#pragma once

#include <string>

#include "platform/core/math/Color.h"
#include "platform/ui/layout/Rect.h"
#include "platform/ui/widgets/Text.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Button;
class Image;
}  // namespace Engine::UI

namespace Engine::Plugin {

// Building blocks of the plugin's full-screen pages (the song browser, the privacy page), in canvas
// units of a 1280 × 720 reference.
class PageLayout {
 public:
  static constexpr float panel_width = 1000.0f;
  static constexpr float panel_height = 640.0f;
  static constexpr Color backdrop_color{0.0f, 0.0f, 0.0f, 0.6f};
  // Opaque: nothing of the scene under the page shows through it.
  static constexpr Color panel_color{0.08f, 0.08f, 0.16f};
  static constexpr Color control_color{0.22f, 0.3f, 0.6f};
  static constexpr Color text_color = Color::White();
  static constexpr int control_font_size = 22;

  // A canvas over the whole screen at `order`, a backdrop that keeps the pointer from what lies
  // under it, and the centred panel (panel_width × panel_height) the page is built in, returned.
  static GameObject& Page(GameObject& root, int order);
  static UI::Image& AddImage(GameObject& parent, const char* name, UI::Rect r, Color color);
  static UI::Text& AddText(GameObject& parent, const char* name, UI::Rect r, std::string text, int size,
                           UI::Text::Alignment alignment = UI::Text::Alignment::MiddleLeft);
  static UI::Button& AddButton(GameObject& parent, const char* name, UI::Rect r, std::string caption);
};

}  // namespace Engine::Plugin
