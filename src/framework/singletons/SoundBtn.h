#pragma once

#include <string>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/events/UIEvent.h"
#include "platform/ui/widgets/Button.h"

namespace PelkGame::UI {

// Plays a keyed sound through SimpleGameAudios each time the button on its own object is clicked.
class SoundBtn : public Engine::Component {
 public:
  // Set in the scene.
  std::string soundKey;

  // Plays soundKey if the audio singleton is there; otherwise nothing.
  void Sound();

 protected:
  // Brings a button along when the object has none.
  void Awake() override;
  // Listens to the button's clicks from here on.
  void Start() override;
  // Stops listening, so a button that outlives this component does not call into it.
  void OnDestroy() override;

 private:
  Engine::Handle<Engine::UI::Button> button;
  Engine::UI::UIEvent<>::ListenerId listener = 0;
};

}  // namespace PelkGame::UI
