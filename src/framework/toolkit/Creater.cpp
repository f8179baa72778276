/*
 * Both overloads end in the same Instantiate call; the one without a parent passes the component's
 * own transform, so the template check covers both.
 */
#include "framework/toolkit/Creater.h"

#include <stdexcept>

#include "platform/core/object/GameObject.h"

namespace PelkGame {

Engine::GameObject& Creater::Create() { return Create(cacheTf()); }

Engine::GameObject& Creater::Create(Engine::Transform& parent) {
  if (!template_propotype) throw std::logic_error("Creater on \"" + Name() + "\" has no template set");
  return template_propotype->Instantiate(parent);
}

}  // namespace PelkGame
