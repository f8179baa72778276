#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/object/ObjectTemplate.h"

namespace PelkGame {

// The configuration of one object pool, held in scenes.
struct PoolNode {
  std::shared_ptr<const Engine::ObjectTemplate> template_;
  std::int32_t initialCount = 0;
  std::string name;
};

}  // namespace PelkGame
