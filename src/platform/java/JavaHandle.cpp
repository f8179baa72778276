/*
 * Builds handles and guards their use: the reference alone decides whether a handle is null.
 */
#include "platform/java/JavaHandle.h"

#include <utility>

#include "platform/java/JavaException.h"

namespace Engine::Java {

JavaHandle::JavaHandle(JavaEnvironment& environment, std::shared_ptr<const JavaReference> reference)
    : environment(&environment), reference(std::move(reference)) {}

JavaEnvironment& JavaHandle::Environment() const {
  // A default-made handle has a null environment pointer as well, so this check guards that
  // dereference too.
  if (!reference) throw JavaException("null Java reference");
  return *environment;
}

const JavaReference& JavaHandle::Reference() const {
  if (!reference) throw JavaException("null Java reference");
  return *reference;
}

}  // namespace Engine::Java
