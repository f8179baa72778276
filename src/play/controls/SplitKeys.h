#pragma once

#include <array>

#include "platform/core/input/KeyCode.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "play/figure/Player.h"

namespace Pelk::Vexlo {

// Keys in place of the figure's split buttons: each frame it hands every key to the figure's
// keyboard variant (Player::SetetBtnStatus), so a key's press switches that line on and its
// release off, as the button's would. For the button scheme only: there a split line only shows
// itself.
class SplitKeys : public Engine::Component {
 public:
  // From the scene: the figure, and its lines' keys (left, top, right, bottom).
  Engine::Handle<Player> player;
  std::array<Engine::KeyCode, 4> keys{Engine::KeyCode::None, Engine::KeyCode::None, Engine::KeyCode::None,
                                      Engine::KeyCode::None};

 protected:
  void Update() override;
};

}  // namespace Pelk::Vexlo
