#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"

namespace Engine::UI {

class Button;
class Graphic;

// A menu's buttons worked from the keyboard or a game pad: the arrow keys or the D-pad choose a
// button, and Enter, Space or the pad's A press the chosen one as a finger does (through the event
// router, so it is clicked on the release). Nothing is chosen until the first arrow; the chosen
// button's graphic shows lighter. The keys do nothing while `allowed` says no (a dialog or page
// lies over the menu) or a widget holds the keyboard (a text field being typed in).
class MenuNavigation : public Component {
 public:
  // How much lighter the chosen button shows: its colour this far toward white.
  static constexpr float chosen_lightening = 0.35f;

  // Rows of buttons, top to bottom, each from left to right. Up and down keep the column where
  // the next row has one, else take its last.
  std::vector<std::vector<Handle<Button>>> rows;
  std::function<bool()> allowed;

  Button* Chosen() const;

 protected:
  void Update() override;
  // A press still held is let go without a click.
  void OnDestroy() override;

 private:
  void Move(int rowStep, int columnStep);
  void Choose(int newRow, int newColumn);
  void Release(bool cancelled);

  int row = -1;
  int column = -1;
  Handle<Graphic> lit;
  Color litColor;
  std::optional<int> pressId;
};

}  // namespace Engine::UI
