/*
 * Switches the listed objects off once at start if effects are Off; another setting leaves them as
 * the scene has them.
 */
#include "play/look/AmbientEffects.h"

namespace Pelk::Vexlo {

void AmbientEffects::Start() {
  const PlayerSettings::Effects effects = PlayerSettings().GetEffects();
  if (effects != PlayerSettings::Effects::Off) return;
  for (const Engine::Handle<Engine::GameObject>& object : ambient) {
    if (object) object->SetActive(false);
  }
}

}  // namespace Pelk::Vexlo
