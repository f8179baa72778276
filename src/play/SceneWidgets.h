#pragma once

#include <string>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/object/GameObject.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Pelk::Vexlo {

// The few ways the play scene's builders lay out its interface, in canvas units.
class SceneWidgets {
 public:
  static constexpr Engine::Color label_color = Engine::Color::White();

  // A child under parent, anchored at anchor (0..1 of the parent), its pivot there too, at offset.
  static Engine::GameObject& Anchored(Engine::GameObject& parent, const char* name, Engine::Vector2 anchor,
                                      Engine::Vector2 offset, Engine::Vector2 size);
  // A child filling its parent.
  static Engine::GameObject& Stretched(Engine::GameObject& parent, const char* name);
  // A label in the label colour, never catching the pointer.
  static Engine::UI::Text& Label(Engine::GameObject& object, std::string text, int size,
                                 Engine::UI::Text::Alignment alignment);
  static Engine::UI::Image& Fill(Engine::GameObject& object, Engine::Color color);
};

}  // namespace Pelk::Vexlo
