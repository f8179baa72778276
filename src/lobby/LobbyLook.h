#pragma once

#include <string>

#include "platform/core/math/Color.h"
#include "platform/ui/layout/Rect.h"
#include "platform/ui/widgets/Text.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Slider;
class Toggle;
}  // namespace Engine::UI

namespace Pelk::Vexlo {

// The lobby's look, shared by its screen and its pages: the game's colours, the colours of its
// controls and the widgets made in them. Every rectangle is in canvas units of the 1280 x 720
// reference, from the parent's bottom left.
class LobbyLook {
 public:
  static constexpr Engine::Vector2 reference_size{1280.0f, 720.0f};
  // The game's palette: the sky, the road and the rings of play take its shades, and so do the
  // lobby's backdrop and title.
  static constexpr Engine::Color palette[] = {
      {1.0f, 0.23f, 0.5f}, {0.2f, 0.75f, 1.0f}, {1.0f, 0.7f, 0.2f}, {0.55f, 0.35f, 1.0f}, {0.2f, 0.9f, 0.65f}};

  static constexpr Engine::Color text_color = Engine::Color::White();
  static constexpr Engine::Color dim_text_color{0.75f, 0.78f, 0.9f};
  static constexpr Engine::Color button_color{0.25f, 0.33f, 0.68f};
  static constexpr Engine::Color main_button_color{1.0f, 0.28f, 0.56f};
  static constexpr Engine::Color field_color{0.1f, 0.1f, 0.2f, 0.92f};
  static constexpr Engine::Color check_color{0.9f, 0.95f, 1.0f};
  static constexpr Engine::Color toggle_color{0.3f, 0.34f, 0.62f};
  static constexpr Engine::Color focus_color{1.0f, 0.85f, 0.3f};
  // Opaque, so what lies behind a page or a dialog never shows through it.
  static constexpr Engine::Color panel_color{0.09f, 0.08f, 0.2f};
  static constexpr Engine::Color card_color{0.14f, 0.13f, 0.3f, 0.94f};
  // Dims the screen behind a page or a dialog.
  static constexpr Engine::Color dim_color{0.0f, 0.0f, 0.0f, 0.6f};
  // The choice a row of choice buttons holds.
  static constexpr Engine::Color chosen_color{0.2f, 0.75f, 1.0f};
  static constexpr int title_font_size = 112;
  static constexpr int heading_font_size = 36;
  static constexpr int button_font_size = 28;
  static constexpr int small_font_size = 22;

  // Over a control's own colour: a little dim at rest, full under the pointer, darker while held,
  // faded when it cannot be used. The menu's choice (keys, pad) shows lighter still.
  static constexpr Engine::Color rest_tint{0.82f, 0.82f, 0.82f};
  static constexpr Engine::Color hover_tint = Engine::Color::White();
  static constexpr Engine::Color press_tint{0.55f, 0.55f, 0.62f};
  static constexpr Engine::Color disabled_tint{0.6f, 0.6f, 0.6f, 0.45f};

  static Engine::UI::Rect Inside(const Engine::UI::Rect& r) { return {0.0f, 0.0f, r.width, r.height}; }

  static Engine::UI::Image& AddImage(Engine::GameObject& parent, const char* name, const Engine::UI::Rect& r,
                                     Engine::Color color);
  // A label, which never takes the pointer.
  static Engine::UI::Text& AddText(Engine::GameObject& parent, const char* name, const Engine::UI::Rect& r,
                                   std::string text, int size,
                                   Engine::UI::Text::Alignment alignment = Engine::UI::Text::Alignment::MiddleCenter,
                                   Engine::Color color = text_color);
  // A box in the colour with its caption, tinted for its states.
  static Engine::UI::Button& AddButton(Engine::GameObject& parent, const char* name, const Engine::UI::Rect& r,
                                       std::string caption, Engine::Color color = button_color,
                                       int fontSize = button_font_size);
  // A box with a check mark, tinted for its states.
  static Engine::UI::Toggle& AddToggle(Engine::GameObject& parent, const char* name, const Engine::UI::Rect& r);
  // A track with its fill and handle, tinted for its states.
  static Engine::UI::Slider& AddSlider(Engine::GameObject& parent, const char* name, const Engine::UI::Rect& r);
  // The menu's focus frame (MenuNavigation::focusFrame): a ring of four bars just outside its
  // widget, hidden until a widget is chosen.
  static Engine::UI::RectTransform& AddFocusFrame(Engine::GameObject& parent);

  struct Page {
    Engine::GameObject& root;
    Engine::GameObject& panel;
  };
  // A page over the screen: a root object with a canvas at `order` and a dim that keeps the
  // pointer from what lies under it, holding an opaque panel at `panel`.
  static Page AddPage(Engine::Scene& scene, const char* name, int order, const Engine::UI::Rect& panel);
};

}  // namespace Pelk::Vexlo
