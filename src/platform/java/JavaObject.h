#pragma once

#include "platform/java/JavaHandle.h"

namespace Engine::Java {

// A handle of a Java object. Copies share the object; it stays alive while any copy does.
class JavaObject : public JavaHandle {
 public:
  using JavaHandle::JavaHandle;
};

}  // namespace Engine::Java
