/*
 * Keeps the render world's antialiasing mode equal to the stored player setting. Start applies the
 * setting once and then subscribes to settings events; each event for the antialiasing key applies
 * it again, and OnDestroy ends the subscription.
 */
#include "lobby/AntialiasingFollower.h"

#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/RenderWorld.h"

namespace Pelk::Vexlo {

using PelkGame::Framework::EventCentre;
using PelkGame::Framework::Listener;

void AntialiasingFollower::Start() {
  Apply();
  EventCentre::Instance().AddListener(Listener<SettingsEvt>::Bind<&AntialiasingFollower::OnSettingsEvt>(*this));
}

void AntialiasingFollower::OnDestroy() {
  // Names the same method and object as Start did, since the listener itself isn't kept.
  EventCentre::Instance().RemoveListener(Listener<SettingsEvt>::Bind<&AntialiasingFollower::OnSettingsEvt>(*this));
}

void AntialiasingFollower::OnSettingsEvt(const SettingsEvt* evt) {
  // Events for other settings are ignored, as is a null event.
  if (evt && evt->key == PlayerSettings::key_antialiasing) Apply();
}

void AntialiasingFollower::Apply() {
  auto* world = GetRuntime().FindSystem<Engine::RenderWorld>();
  if (!world) return;
  using Choice = PlayerSettings::Antialiasing;
  using Antialiasing = Engine::RenderWorld::Antialiasing;
  // The choice is read from the settings here rather than from the event, so start and change take
  // the same path.
  switch (PlayerSettings().GetAntialiasing()) {
    case Choice::Auto: world->SetAntialiasing(Antialiasing::Auto); break;
    case Choice::On: world->SetAntialiasing(Antialiasing::On); break;
    case Choice::Off: world->SetAntialiasing(Antialiasing::Off); break;
  }
}

}  // namespace Pelk::Vexlo
