#pragma once

#include <memory>

namespace Engine::Java {

class JavaEnvironment;
class JavaReference;

// What a class or object handle holds: the environment that made it and that environment's
// reference, shared by the handle's copies; the last copy to go releases the reference. A
// default-made handle is Java's null.
class JavaHandle {
 public:
  JavaHandle() = default;
  JavaHandle(JavaEnvironment& environment, std::shared_ptr<const JavaReference> reference);

  explicit operator bool() const { return reference != nullptr; }

  // Both throw JavaException on a null handle, as Java's NullPointerException would.
  JavaEnvironment& Environment() const;
  const JavaReference& Reference() const;

 private:
  JavaEnvironment* environment = nullptr;
  std::shared_ptr<const JavaReference> reference;
};

}  // namespace Engine::Java
