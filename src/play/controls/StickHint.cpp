/*
 * Compares the length of the deflection, so diagonals count fully, and disables itself once the
 * cross is hidden.
 */
#include "play/controls/StickHint.h"

#include <cmath>

namespace Pelk::Vexlo {

void StickHint::Update() {
  if (!stick || !cross) return;
  if (std::hypot(stick->Horizontal(), stick->Vertical()) < used_deflection) return;
  cross->SetActive(false);
  SetEnabled(false);
}

}  // namespace Pelk::Vexlo
