/*
 * Ties a button's click to a keyed sound: Awake makes sure a button exists, Start subscribes to
 * it, and OnDestroy unsubscribes with the id that Start stored.
 */
#include "framework/singletons/SoundBtn.h"

#include "framework/singletons/SimpleGameAudios.h"
#include "platform/core/object/GameObject.h"

namespace PelkGame::UI {

void SoundBtn::Sound() {
  if (Framework::SimpleGameAudios* audios = Framework::SimpleGameAudios::Instance()) audios->PlayOneShot(soundKey);
}

void SoundBtn::Awake() {
  if (!GetComponent<Engine::UI::Button>()) GetGameObject().AddComponent<Engine::UI::Button>();
}

void SoundBtn::Start() {
  button = GetComponent<Engine::UI::Button>();
  // The closure captures this, so it must not stay subscribed after the component is gone.
  if (button) listener = button->onClick.AddListener([this] { Sound(); });
}

void SoundBtn::OnDestroy() {
  if (button) button->onClick.RemoveListener(listener);
}

}  // namespace PelkGame::UI
