#pragma once

#include "minigame/RoundJudge.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Text.h"

namespace Pelk::Ombrin {

class GameManager;

// Ends the round once it can no longer progress: shows the end panel ("Road complete" or "Road
// blocked", the gems collected and New game) and takes the round's buttons away.
class RoundPanel : public Engine::Component {
 public:
  struct Parts {
    Engine::Handle<GameManager> manager;
    Engine::Handle<Engine::GameObject> panel;
    Engine::Handle<Engine::UI::Text> title;
    Engine::Handle<Engine::UI::Text> gems;
    // What the panel blocks.
    Engine::Handle<Engine::UI::CanvasGroup> roundButtons;
  };

  explicit RoundPanel(Parts parts) : parts(std::move(parts)) {}

  RoundJudge::State State() const { return state; }

 protected:
  void LateUpdate() override;

 private:
  Parts parts;
  RoundJudge::Road road;
  RoundJudge::State state = RoundJudge::State::Playing;
};

}  // namespace Pelk::Ombrin
