#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/render/NamedColors.h"

namespace Engine {

// How a material is drawn.
enum class ShaderKind {
  Lit,
  Unlit,
  // A full-screen shading from "ColorA" at the bottom to "ColorB" at the top.
  GradientBackground,
  // A sprite's texture times its colour.
  Sprite,
};

// What a surface looks like: a shader kind and named colour properties. Renderers share
// materials (hold them by shared pointer); a change shows on every renderer that uses it.
class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {})
      : shader(shader), name(std::move(name)) {}

  ShaderKind Shader() const { return shader; }
  const std::string& Name() const { return name; }

  void SetColor(std::string_view property, Color value) { colors.SetColor(property, value); }
  Color GetColor(std::string_view property) const { return colors.GetColor(property); }
  bool HasColor(std::string_view property) const { return colors.HasColor(property); }
  const NamedColors& Colors() const { return colors; }

 private:
  ShaderKind shader;
  std::string name;
  NamedColors colors;
};

}  // namespace Engine
