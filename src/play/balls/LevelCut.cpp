/*
 * Shortens a level to its first beats by copying slots into a new LevelData, leaving the shared
 * original untouched.
 */
#include "play/balls/LevelCut.h"

#include <vector>

namespace Pelk::Vexlo {

std::shared_ptr<const LevelData> LevelCut::FirstBeats(std::shared_ptr<const LevelData> level, std::int32_t count) {
  if (!level || count < 1 || count >= level->total) return level;
  std::int32_t beats = 0;
  for (std::size_t slot = 0; slot < level->data.size(); ++slot) {
    // A beat is any value unequal to 0, as SetLevel counts them.
    if (level->data[slot] == 0.0f || ++beats < count) continue;
    auto cut = std::make_shared<LevelData>();
    // For slots 0, 0.5, 0, 0.7, 0 and a count of 2, the cut keeps the first four.
    cut->SetLevel(std::vector<float>(level->data.begin(), level->data.begin() + static_cast<std::ptrdiff_t>(slot) + 1));
    cut->verstion = level->verstion;
    return cut;
  }
  return level;
}

}  // namespace Pelk::Vexlo
