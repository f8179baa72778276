#pragma once

#include <string>
#include <utility>

#include "platform/core/math/Color.h"
#include "platform/render/Renderer.h"

namespace Engine {

// Draws an image from the asset folder, tinted by its colour; higher sort orders are drawn over
// lower ones.
class SpriteRenderer : public Renderer {
 public:
  // Relative to the asset folder, for example "sprites/ring.png"; empty draws nothing.
  const std::string& Sprite() const { return sprite; }
  void SetSprite(std::string value) { sprite = std::move(value); }

  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }

 private:
  std::string sprite;
  Color color = Color::White();
  int sortingOrder = 0;
};

}  // namespace Engine
