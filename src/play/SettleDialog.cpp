/*
 * Shows, hides or removes the result dialog by acting on its whole object.
 */
#include "play/SettleDialog.h"

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

void SettleDialog::Show(bool show) { GetGameObject().SetActive(show); }

void SettleDialog::Die() { GetRuntime().Destroy(GetGameObject()); }

}  // namespace Pelk::Vexlo
