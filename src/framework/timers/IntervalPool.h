#pragma once

#include <cstdint>
#include <map>

#include "platform/core/time/Routine.h"

namespace PelkGame {

// One timed wait per distinct interval, handed to every caller that asks for it and kept for the
// pool's lifetime, so routines that wait again and again allocate nothing per wait.
class IntervalPool {
 public:
  // The wait of ms / 1000 seconds; the reference stays valid as long as the pool.
  const Engine::WaitForSeconds& Get(std::int32_t ms);

 private:
  std::map<std::int32_t, Engine::WaitForSeconds> intervalDic;
};

}  // namespace PelkGame
