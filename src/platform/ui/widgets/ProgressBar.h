#pragma once

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"

namespace Engine::UI {

class Image;

// Shows how far a long piece of work has come: the fill image (made a horizontal Filled image
// when set) shows the fill amount, 0 to 1.
class ProgressBar : public Component {
 public:
  float FillAmount() const { return fillAmount; }
  // Clamped to 0..1; not a number counts as 0.
  void SetFillAmount(float value);
  Image* Fill() const { return fill.Get(); }
  void SetFill(Image* image);

 private:
  void Show();

  float fillAmount = 0.0f;
  Handle<Image> fill;
};

}  // namespace Engine::UI
