/*
 * A small colour table searched from the front by name, with setting, reading and testing all
 * matching exactly.
 */
#include "platform/render/NamedColors.h"

namespace Engine {

void NamedColors::SetColor(std::string_view name, Color value) {
  for (auto& [key, color] : entries) {
    if (key == name) {
      color = value;
      return;
    }
  }
  entries.emplace_back(std::string(name), value);
}

Color NamedColors::GetColor(std::string_view name) const {
  const Color* found = Find(name);
  return found ? *found : Color::Clear();
}

// The pointer goes into the list, so adding a new name can invalidate it.
const Color* NamedColors::Find(std::string_view name) const {
  for (const auto& [key, color] : entries) {
    if (key == name) return &color;
  }
  return nullptr;
}

}  // namespace Engine
