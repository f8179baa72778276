/*
 * Looks up a byte in a sequence treated as a ring.
 */
#include "play/balls/LoopArray.h"

#include <stdexcept>

namespace Pelk::Vexlo {

int LoopArray::GetValue(int index) const {
  if (array.empty()) throw std::logic_error("LoopArray: the sequence is empty");
  const auto length = static_cast<long long>(array.size());
  // Adding the length handles negative indexes: -1 with length 5 gives 4.
  const long long at = ((index % length) + length) % length;
  return array[static_cast<std::size_t>(at)];
}

}  // namespace Pelk::Vexlo
