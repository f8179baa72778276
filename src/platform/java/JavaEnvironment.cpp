/*
 * Holds one process-wide pointer to the environment in use, without owning it; SetCurrent swaps
 * it, and Current throws rather than dereference null.
 */
#include "platform/java/JavaEnvironment.h"

#include "platform/java/JavaException.h"

namespace Engine::Java {

namespace {
JavaEnvironment* current = nullptr;
}

JavaEnvironment& JavaEnvironment::Current() {
  if (!current) throw JavaException("no Java environment");
  return *current;
}

void JavaEnvironment::SetCurrent(JavaEnvironment* environment) { current = environment; }

bool JavaEnvironment::IsCurrent(const JavaEnvironment& environment) { return current == &environment; }

}  // namespace Engine::Java
