/*
 * Answers every lookup with null, whatever the name, without reading itemNodes or poolDic.
 */
#include "framework/toolkit/ObjectPoolManager.h"

namespace PelkGame {

Engine::GameObject* ObjectPoolManager::GetObject(std::string_view name) const {
  static_cast<void>(name);
  return nullptr;
}

}  // namespace PelkGame
