#pragma once

#include <string>

#include "platform/core/math/Vector2.h"
#include "platform/ui/widgets/Graphic.h"

namespace Engine::UI {

// The strips of a sprite, in pixels, that a sliced image keeps at their size.
struct SliceBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
};

// A sprite drawn in the rectangle, tinted by the graphic's colour. The sprite is named by its
// asset path; its size in pixels (one pixel per canvas unit) serves keeping the aspect and the
// slice borders. Simple stretches the sprite over the rectangle (or fits it inside, keeping its
// aspect); Sliced keeps the border strips at their size and stretches the middle; Filled shows
// the fill amount of it, cut horizontally or vertically from the fill origin (a progress bar).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };
  enum class FillOrigin { Start, End };  // Start: left or bottom; End: right or top.

  const std::string& Sprite() const { return sprite; }
  void SetSprite(std::string assetPath, Vector2 sizeInPixels = {}, SliceBorder border = {});
  Vector2 SpriteSize() const { return spriteSize; }
  const SliceBorder& SpriteBorder() const { return spriteBorder; }
  Type GetType() const { return type; }
  void SetType(Type value);
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool value);
  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod value);
  FillOrigin GetFillOrigin() const { return fillOrigin; }
  void SetFillOrigin(FillOrigin value);
  float FillAmount() const { return fillAmount; }
  // Clamped to 0..1; not a number counts as 0.
  void SetFillAmount(float value);
  // Filled, cut horizontally: a bar's fill.
  void SetHorizontalFill();

  // The part of the own rectangle the sprite covers (smaller than it when keeping the aspect).
  Rect DrawnRect() const;

 protected:
  void OnPopulateMesh(UIMesh& target) override;

 private:
  void AddSliced(UIMesh& target, const Rect& area) const;
  void AddFilled(UIMesh& target, const Rect& area) const;

  std::string sprite;
  Vector2 spriteSize;
  SliceBorder spriteBorder;
  Type type = Type::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Start;
  float fillAmount = 1.0f;
};

}  // namespace Engine::UI
