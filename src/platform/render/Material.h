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

  // Every lit surface has a soft white rim unless its material says otherwise.
  static constexpr Color default_rim_color = Color::White();
  static constexpr float default_rim_strength = 0.3f;
  static constexpr float default_rim_power = 3.0f;

  ShaderKind Shader() const { return shader; }
  const std::string& Name() const { return name; }

  // The rim light of a lit surface, a fresnel term: where the surface turns away from the eye it
  // brightens toward the rim colour (its red, green and blue), by strength at the silhouette and
  // falling off toward the middle the faster the higher the power, so a dark shade still shows its
  // outline. Unlit surfaces have none.
  Color RimColor() const { return rimColor; }
  float RimStrength() const { return rimStrength; }
  float RimPower() const { return rimPower; }
  void SetRim(Color color, float strength, float power = default_rim_power) {
    rimColor = color;
    rimStrength = strength;
    rimPower = power;
  }

  void SetColor(std::string_view property, Color value) { colors.SetColor(property, value); }
  Color GetColor(std::string_view property) const { return colors.GetColor(property); }
  bool HasColor(std::string_view property) const { return colors.HasColor(property); }
  const NamedColors& Colors() const { return colors; }

 private:
  ShaderKind shader;
  std::string name;
  NamedColors colors;
  Color rimColor = default_rim_color;
  float rimStrength = default_rim_strength;
  float rimPower = default_rim_power;
};

}  // namespace Engine
