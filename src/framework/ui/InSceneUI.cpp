/*
 * Shows and hides a panel by moving it, not by switching it off. Start applies the initial choice
 * through ShowUI, which picks one of two stored positions; SetShowPos and SetHidePos overwrite
 * these from where the panel is now.
 */
#include "framework/ui/InSceneUI.h"

#include <string>

#include "platform/core/io/Log.h"

namespace PelkGame::UI {

void InSceneUI::Start() { ShowUI(initailVisual); }

void InSceneUI::ShowUI(bool show) {
  Engine::UI::RectTransform* rect = RectTransformOrReport("ShowUI");
  if (!rect) return;
  const Engine::Vector3 target = show ? showAnchoredPos : hideAnchoredPos;
  rect->SetAnchoredPosition({target.x, target.y});
}

void InSceneUI::SetShowPos() {
  if (Engine::UI::RectTransform* rect = RectTransformOrReport("SetShowPos"))
    showAnchoredPos = rect->AnchoredPosition3D();
}

void InSceneUI::SetHidePos() {
  if (Engine::UI::RectTransform* rect = RectTransformOrReport("SetHidePos"))
    hideAnchoredPos = rect->AnchoredPosition3D();
}

// Callers must test the result for null. The operation name goes into the warning, to tell which
// call found no rectangle transform.
Engine::UI::RectTransform* InSceneUI::RectTransformOrReport(const char* operation) {
  Engine::UI::RectTransform* rect = rectTransform();
  if (!rect)
    Engine::Log::Warning(std::string("InSceneUI.") + operation + " on " + Name() +
                         ": the object has no rectangle transform");
  return rect;
}

}  // namespace PelkGame::UI
