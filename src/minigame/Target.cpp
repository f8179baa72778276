/*
 * Gives the gem an appearance call whose body is empty.
 */
#include "minigame/Target.h"

namespace Pelk::Ombrin {

void Target::RandomAppearance() {}

}  // namespace Pelk::Ombrin
