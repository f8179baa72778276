/*
 * Keeps the fill amount even while there is no image, and passes it on whenever the amount or the
 * image is set.
 */
#include "platform/ui/widgets/ProgressBar.h"

#include <cmath>

#include "platform/core/math/FloatMath.h"
#include "platform/ui/widgets/Image.h"

namespace Engine::UI {

void ProgressBar::SetFillAmount(float value) {
  // Comparisons with NaN are false, so a clamp need not catch it.
  fillAmount = std::isnan(value) ? 0.0f : FloatMath::Clamp01(value);
  Show();
}

void ProgressBar::SetFill(Image* image) {
  fill = image;
  if (image) image->SetHorizontalFill();
  Show();
}

void ProgressBar::Show() {
  if (Image* image = fill.Get()) image->SetFillAmount(fillAmount);
}

}  // namespace Engine::UI
