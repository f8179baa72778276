/*
 * Lays out the canvases and gathers their enabled graphics into one list, back to front, which hit
 * tests walk backward. Each frame the layout runs first, and the event router then tests that
 * frame's pointers against the fresh list. Before drawing, the layout runs once more and the
 * listed graphics rebuild. The list holds handles, because handlers that run between two layouts
 * may destroy what it names.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Graphic.h"

namespace Engine::UI {

namespace {

// Starts at the parent, so a canvas does not find itself. A nested canvas is no root of its own;
// it is left to the walk of the one above.
bool HasCanvasAbove(const GameObject& object) {
  for (const Transform* at = object.GetTransform().Parent(); at; at = at->Parent()) {
    if (at->GetGameObject().GetComponent<Canvas>()) return true;
  }
  return false;
}

bool IsLive(const GameObject& object) { return object.IsActiveInHierarchy() && !Runtime::IsBeingDestroyed(object); }

}  // namespace

UISystem::UISystem(Runtime& runtime) : runtime(runtime) { runtime.AddSystem(*this); }

UISystem::~UISystem() { runtime.RemoveSystem(*this); }

UISystem& UISystem::Of(const Component& component) {
  auto* system = component.GetRuntime().FindSystem<UISystem>();
  if (!system) throw std::logic_error("user interface components need a UISystem on their runtime");
  return *system;
}

void UISystem::AddCanvas(Canvas& canvas) { canvases.emplace_back(canvas); }

void UISystem::Layout() {
  // Dead handles go first, since the loop below dereferences each one unchecked.
  std::erase_if(canvases, [](const Handle<Canvas>& canvas) { return canvas == nullptr; });
  std::vector<Canvas*>& roots = layoutRoots;
  roots.clear();
  for (const Handle<Canvas>& canvas : canvases) {
    if (canvas->IsEnabled() && IsLive(canvas->GetGameObject()) && !HasCanvasAbove(canvas->GetGameObject())) {
      roots.push_back(canvas.Get());
    }
  }
  // A stable insertion sort of the few canvases: std::stable_sort would take a buffer from the
  // heap every frame.
  for (std::size_t i = 1; i < roots.size(); ++i) {
    // The strict comparison keeps canvases of equal order as they were added: orders 1, 0, 1
    // become 0, 1, 1 with the two 1s unswapped.
    for (std::size_t j = i; j > 0 && roots[j]->SortingOrder() < roots[j - 1]->SortingOrder(); --j) {
      std::swap(roots[j], roots[j - 1]);
    }
  }

  drawList.clear();
  for (Canvas* canvas : roots) {
    const float scale = canvas->ScaleFactorFor(screenSize);
    RectTransform& root = canvas->GetRectTransform();
    // The root is sized in canvas units: a 1280 by 720 screen at scale 2 gives 640 by 360.
    const bool changed = root.ResolveAsCanvas(screenSize / scale, scale);
    GameObject& object = canvas->GetGameObject();
    if (auto* graphic = object.GetComponent<Graphic>()) {
      if (changed) graphic->SetVerticesDirty();
      if (graphic->IsEnabled()) drawList.emplace_back(*graphic);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) LayOut(object.GetChild(i), root.GetRect(), root.Placement());
  }
}

void UISystem::LayOut(GameObject& object, const Rect& parentRect, const RectPlacement& parentPlacement) {
  // The walk enters only active parents; an object doomed this frame is still drawn in it.
  if (!object.IsActiveSelf()) return;
  // An object without a RectTransform passes its parent's rectangle and placement on to its
  // children.
  const Rect* rect = &parentRect;
  const RectPlacement* placement = &parentPlacement;
  bool changed = false;
  if (auto* rectTransform = object.GetComponent<RectTransform>()) {
    changed = rectTransform->Resolve(parentRect, parentPlacement);
    rect = &rectTransform->GetRect();
    placement = &rectTransform->Placement();
  }
  if (auto* graphic = object.GetComponent<Graphic>()) {
    if (changed) graphic->SetVerticesDirty();
    if (graphic->IsEnabled()) drawList.emplace_back(*graphic);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) LayOut(object.GetChild(i), *rect, *placement);
}

void UISystem::PrepareDraw() {
  Layout();
  for (const Handle<Graphic>& graphic : drawList) graphic->Rebuild();
}

Graphic* UISystem::Raycast(Vector2 screen) const {
  // A graphic that fails a test does not block the point: the one beneath it gets its turn.
  // Liveness is tested again because a handler may have hidden or doomed the object since the
  // layout.
  for (auto it = drawList.rbegin(); it != drawList.rend(); ++it) {
    Graphic* graphic = it->Get();
    if (!graphic || !graphic->IsRaycastTarget() || !graphic->HitsScreenPoint(screen)) continue;
    if (IsLive(graphic->GetGameObject()) && CanvasGroup::AllowsPointers(graphic->GetGameObject())) return graphic;
  }
  return nullptr;
}

void UISystem::AfterRoutines(float, float) {
  Layout();
  events.Route(runtime.GetInput());
}

}  // namespace Engine::UI
