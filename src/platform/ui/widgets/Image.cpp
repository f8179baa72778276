/*
 * Turns a sprite into quads for the inherited mesh. Setters store their value and ask for a
 * rebuild; OnPopulateMesh then takes the area from DrawnRect and lays it out as one stretched
 * quad, up to nine sliced cells, or one cut quad. A sprite size of zero counts as unknown, which
 * switches off both aspect fitting and slicing.
 */
#include "platform/ui/widgets/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/math/FloatMath.h"

namespace Engine::UI {

void Image::SetSprite(std::string assetPath, Vector2 sizeInPixels, SliceBorder border) {
  sprite = std::move(assetPath);
  spriteSize = sizeInPixels;
  spriteBorder = border;
  // The path concerns the material, while size and border shape the geometry, so both are asked
  // for again. Leaving out the size resets it to zero.
  SetMaterialDirty();
  SetVerticesDirty();
}

void Image::SetType(Type value) {
  type = value;
  SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
  preserveAspect = value;
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod value) {
  fillMethod = value;
  SetVerticesDirty();
}

void Image::SetFillOrigin(FillOrigin value) {
  fillOrigin = value;
  SetVerticesDirty();
}

// Leaves the fill origin and amount as they were.
void Image::SetHorizontalFill() {
  SetType(Type::Filled);
  SetFillMethod(FillMethod::Horizontal);
}

void Image::SetFillAmount(float value) {
  fillAmount = std::isnan(value) ? 0.0f : FloatMath::Clamp01(value);
  SetVerticesDirty();
}

Rect Image::DrawnRect() const {
  const Rect& rect = GetRectTransform().GetRect();
  // Sliced images ignore the aspect setting, and the size checks keep the divisions below away
  // from zero.
  if (!preserveAspect || type == Type::Sliced || spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.height <= 0.0f) {
    return rect;
  }
  // Shrinks one side, keeping the pivot where it was.
  const float spriteAspect = spriteSize.x / spriteSize.y;
  Rect fitted = rect;
  if (rect.width / rect.height > spriteAspect) {
    fitted.width = rect.height * spriteAspect;
    // The own origin is the pivot, so -x / width is the pivot's fraction. A 200 by 100 rectangle
    // at x -100 with a square sprite becomes 100 wide, and x moves by 100 * 0.5 to -50.
    fitted.x = rect.x + (rect.width - fitted.width) * (-rect.x / rect.width);
  } else {
    fitted.height = rect.width / spriteAspect;
    fitted.y = rect.y + (rect.height - fitted.height) * (-rect.y / rect.height);
  }
  return fitted;
}

void Image::OnPopulateMesh(UIMesh& target) {
  const Rect area = DrawnRect();
  switch (type) {
    case Type::Simple: target.AddQuad(ScreenQuad(area), {0.0f, 0.0f}, {1.0f, 1.0f}, GetColor()); break;
    case Type::Sliced: AddSliced(target, area); break;
    case Type::Filled: AddFilled(target, area); break;
  }
}

void Image::AddSliced(UIMesh& target, const Rect& area) const {
  // The border's texture coordinates are divided by the sprite size, so without one the sprite is
  // simply stretched.
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f) {
    target.AddQuad(ScreenQuad(area), {0.0f, 0.0f}, {1.0f, 1.0f}, GetColor());
    return;
  }
  // Borders wider than the rectangle shrink together so the strips meet instead of crossing.
  const float horizontal = spriteBorder.left + spriteBorder.right;
  const float vertical = spriteBorder.bottom + spriteBorder.top;
  // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving the middle no room.
  const float shrinkX = horizontal > area.width && horizontal > 0.0f ? area.width / horizontal : 1.0f;
  const float shrinkY = vertical > area.height && vertical > 0.0f ? area.height / vertical : 1.0f;
  const float xs[4] = {area.x, area.x + spriteBorder.left * shrinkX, area.x + area.width - spriteBorder.right * shrinkX,
                       area.x + area.width};
  const float ys[4] = {area.y, area.y + spriteBorder.bottom * shrinkY,
                       area.y + area.height - spriteBorder.top * shrinkY, area.y + area.height};
  // Uses the unshrunk borders, so a shrunken strip still shows its whole part of the sprite,
  // squeezed.
  const float us[4] = {0.0f, spriteBorder.left / spriteSize.x, 1.0f - spriteBorder.right / spriteSize.x, 1.0f};
  const float vs[4] = {0.0f, spriteBorder.bottom / spriteSize.y, 1.0f - spriteBorder.top / spriteSize.y, 1.0f};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      // A missing border or a squeezed-out middle yields an empty cell, which needs no quad.
      if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
      target.AddQuad(ScreenQuad(cell), {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, GetColor());
    }
  }
}

void Image::AddFilled(UIMesh& target, const Rect& area) const {
  if (fillAmount <= 0.0f) return;
  Rect part = area;
  Vector2 uvMin{0.0f, 0.0f};
  Vector2 uvMax{1.0f, 1.0f};
  const bool fromEnd = fillOrigin == FillOrigin::End;
  if (fillMethod == FillMethod::Horizontal) {
    part.width = area.width * fillAmount;
    // Geometry and texture are cut alike, so the sprite is revealed rather than squeezed. At 0.25
    // from the end, an area 200 wide at x -100 gives a part 50 wide at x 50, with u from 0.75 to
    // 1.
    if (fromEnd) part.x = area.x + area.width - part.width;
    (fromEnd ? uvMin.x : uvMax.x) = fromEnd ? 1.0f - fillAmount : fillAmount;
  } else {
    part.height = area.height * fillAmount;
    if (fromEnd) part.y = area.y + area.height - part.height;
    (fromEnd ? uvMin.y : uvMax.y) = fromEnd ? 1.0f - fillAmount : fillAmount;
  }
  target.AddQuad(ScreenQuad(part), uvMin, uvMax, GetColor());
}

}  // namespace Engine::UI
