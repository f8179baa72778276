#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math/Color.h"

namespace Engine {

// Colours kept under property names ("_Color", "ColorA", "ColorB"), in the order first set.
// Setting a name that is already there allocates nothing.
class NamedColors {
 public:
  void SetColor(std::string_view name, Color value);
  // The colour under that name; clear black when there is none.
  Color GetColor(std::string_view name) const;
  bool HasColor(std::string_view name) const { return Find(name) != nullptr; }
  const Color* Find(std::string_view name) const;
  const std::vector<std::pair<std::string, Color>>& Entries() const { return entries; }

 private:
  std::vector<std::pair<std::string, Color>> entries;
};

}  // namespace Engine
