#pragma once

#include "framework/toolkit/BaseBehaviour.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/layout/RectTransform.h"

namespace PelkGame::UI {

// A panel shown or hidden by jumping its rectangle transform between two anchored positions.
// Without a rectangle transform on its object the operations log a line and change nothing.
class InSceneUI : public BaseBehaviour {
 public:
  // Set in the scene.
  bool initailVisual = true;
  Engine::Vector3 showAnchoredPos;
  Engine::Vector3 hideAnchoredPos;

  // Moves the panel at once to the x and y of the shown or the hidden position; z stays.
  void ShowUI(bool show);
  // Take the current anchored position, z included, as the shown or the hidden one.
  void SetShowPos();
  void SetHidePos();

 protected:
  // Shows or hides the panel as initailVisual says.
  void Start() override;
  Engine::UI::RectTransform* rectTransform() { return cacheRtf(); }

 private:
  Engine::UI::RectTransform* RectTransformOrReport(const char* operation);
};

}  // namespace PelkGame::UI
