#pragma once

#include "platform/java/JavaHandle.h"

namespace Engine::Java {

// A handle of a Java class, found by its name (FindClass); passes as a java.lang.Class argument.
class JavaClass : public JavaHandle {
 public:
  using JavaHandle::JavaHandle;
};

}  // namespace Engine::Java
