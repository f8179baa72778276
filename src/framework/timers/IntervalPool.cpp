/*
 * Caches waits by whole milliseconds: the first request for 250 creates a 0.25-second wait, later
 * ones reuse it.
 */
#include "framework/timers/IntervalPool.h"

namespace PelkGame {

const Engine::WaitForSeconds& IntervalPool::Get(std::int32_t ms) {
  auto found = intervalDic.find(ms);
  if (found == intervalDic.end()) {
    found = intervalDic.emplace(ms, Engine::WaitForSeconds(static_cast<float>(ms) / 1000.0f)).first;
  }
  // Map nodes do not move, so later insertions leave this reference valid.
  return found->second;
}

}  // namespace PelkGame
