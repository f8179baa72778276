/*
 * Creates the shared life token lazily and flips it when the target is destroyed.
 */
#include "platform/core/object/Lifetime.h"

namespace Engine {

std::shared_ptr<const LifeToken> Lifetime::Life() const {
  if (!token) token = std::make_shared<LifeToken>();
  return token;
}

Lifetime::~Lifetime() {
  if (token) token->alive = false;
}

}  // namespace Engine
