#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/toolkit/ObjectPool.h"
#include "framework/toolkit/PoolNode.h"
#include "platform/core/object/Component.h"

namespace Engine {
class GameObject;
}

namespace PelkGame {

// Carries per-name pool configuration and pools nothing: no pool is ever built.
class ObjectPoolManager : public Engine::Component {
 public:
  // Set in the scene.
  std::vector<PoolNode> itemNodes;
  // Pools by name; stays empty.
  std::map<std::string, ObjectPool, std::less<>> poolDic;

  // Always null: there are no pooled objects to hand out.
  Engine::GameObject* GetObject(std::string_view name) const;
};

}  // namespace PelkGame
