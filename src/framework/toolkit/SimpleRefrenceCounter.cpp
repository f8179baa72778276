#include "framework/toolkit/SimpleRefrenceCounter.h"

#include <algorithm>

namespace PelkGame {

void SimpleRefrenceCounter::Inc(const std::string& name) { ++nameToCount[name]; }

void SimpleRefrenceCounter::Dec(const std::string& name) {
  const auto found = nameToCount.find(name);
  if (found == nameToCount.end()) return;
  const std::int32_t count = std::max(0, found->second - 1);
  if (count != 0) {
    found->second = count;
    return;
  }
  // The removed key is handed on: `name` may be a reference into the map.
  const auto removed = nameToCount.extract(found);
  if (evtHandler) evtHandler->OnRefrenceZero(removed.key());
}

std::string SimpleRefrenceCounter::GetStatus() const {
  std::string status;
  for (const auto& [name, count] : nameToCount) status += name + ',' + std::to_string(count) + ',';
  return status;
}

}  // namespace PelkGame
