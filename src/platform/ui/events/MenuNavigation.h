#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"

namespace Engine::UI {

class Graphic;
class RectTransform;
class Selectable;

// A menu's widgets (buttons, toggles, sliders) worked from the keyboard or a game pad: the arrow
// keys or the D-pad choose a widget, and Enter, Space or the pad's A press the chosen one as a
// finger does (through the event router, so it is clicked on the release). Left and right go to
// the chosen widget first (a slider steps its value) and move the choice only when it does not
// take them. Nothing is chosen until the first arrow; the chosen widget's graphic shows lighter,
// with the focus frame around it.
// The keys do nothing while `allowed` says no (a dialog or page lies over the menu) or a widget
// holds the keyboard (a text field being typed in).
class MenuNavigation : public Component {
 public:
  // How much lighter the chosen button shows: its colour this far toward white.
  static constexpr float chosen_lightening = 0.35f;

  // Rows of widgets, top to bottom, each from left to right. Up and down keep the column where
  // the next row has one, else take its last. The rows may change at any time: the chosen widget
  // stays chosen while it is in them; one taken out (or destroyed) is no longer chosen, and the
  // next arrow starts again from the first widget.
  std::vector<std::vector<Handle<Selectable>>> rows;
  std::function<bool()> allowed;
  // Shown around the chosen widget (made its child, so its anchors stretch it over the widget),
  // hidden while none is chosen; may be empty. Its graphics should take no pointer.
  Handle<RectTransform> focusFrame;

  Selectable* Chosen() const;
  // Chooses the widget as the arrows would; false, with the choice unchanged, when it is in no
  // row.
  bool Choose(const Selectable& widget);

 protected:
  void Update() override;
  // A press still held is let go without a click.
  void OnDestroy() override;

 private:
  struct Place {
    int row;
    int column;
  };
  // Where the chosen widget is in the rows, if it is.
  std::optional<Place> ChosenPlace() const;
  void Move(int rowStep, int columnStep);
  void ChooseWidget(Selectable* widget);
  void ShowFrame();
  void Release(bool cancelled);

  Handle<Selectable> chosen;
  Handle<Graphic> lit;
  Color litColor;
  std::optional<int> pressId;
};

}  // namespace Engine::UI
