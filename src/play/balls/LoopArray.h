#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Pelk::Vexlo {

// A byte sequence read round and round: which ball template comes next.
class LoopArray {
 public:
  void SetArray(std::vector<std::uint8_t> bytes) { array = std::move(bytes); }
  // The byte at index modulo the length (negative indexes count back from the end), as 0 to 255.
  // Throws std::logic_error on an empty sequence.
  int GetValue(int index) const;
  const std::vector<std::uint8_t>& GetArray() const { return array; }

 private:
  std::vector<std::uint8_t> array;
};

}  // namespace Pelk::Vexlo
