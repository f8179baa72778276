/*
 * Takes the offset once in Start, then subtracts it from the followed position in FixedUpdate.
 */
#include "play/look/CameraAttach.h"

namespace Pelk::Vexlo {

void CameraAttach::Start() {
  cacheTf = GetTransform();
  if (attackTf) offset = attackTf->Position() - cacheTf->Position();
}

void CameraAttach::FixedUpdate() {
  if (attackTf) cacheTf->SetPosition(attackTf->Position() - offset);
}

}  // namespace Pelk::Vexlo
