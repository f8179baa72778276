#pragma once

#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/events/PointerHandlers.h"

namespace Engine::UI {

class Graphic;

// The base of widgets a pointer works: an interactable flag (also taken away by a canvas group
// above) and a colour tint laid over the target graphic for the widget's state. The tint changes
// at once. Without a target set, the graphic on the own object is used.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  // The own flag and every canvas group above.
  bool IsInteractable() const;
  void SetInteractable(bool value);
  State CurrentState() const;
  const ColorBlock& Colors() const { return colors; }
  void SetColors(const ColorBlock& value);
  Graphic* TargetGraphic() const { return targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  // A step left (-1) or right (+1) from the arrow keys or the D-pad while the widget is the one
  // a MenuNavigation has chosen: true when the widget took it (a slider moves its value), false
  // to let the choice move on. By default false.
  virtual bool OnMoveStep(int direction);

  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 protected:
  void Awake() override;
  // Follows interactable changes made by canvas groups.
  void LateUpdate() override { ApplyTint(); }
  void ApplyTint();

 private:
  bool interactable = true;
  ColorBlock colors;
  Handle<Graphic> targetGraphic;
  std::vector<int> hoveringPointers;
  std::vector<int> pressingPointers;
};

}  // namespace Engine::UI
