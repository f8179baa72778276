/*
 * A key's index in `keys` goes along as the line's number, so their order matters; unbound entries
 * are skipped.
 */
#include "play/controls/SplitKeys.h"

namespace Pelk::Vexlo {

void SplitKeys::Update() {
  Player* figure = player.Get();
  if (figure == nullptr) return;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != Engine::KeyCode::None) figure->SetetBtnStatus(keys[i], static_cast<int>(i));
  }
}

}  // namespace Pelk::Vexlo
