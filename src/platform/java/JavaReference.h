#pragma once

namespace Engine::Java {

// An environment's own reference to a Java class or object (a JNI global reference on the device,
// a registered C++ object on the desktop). It lives as long as the last handle that shares it.
class JavaReference {
 public:
  virtual ~JavaReference() = default;
};

}  // namespace Engine::Java
