#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Java {

// The one failure of the bridge: a missing class, method or field, arguments of the wrong kinds, a
// call through a null handle, or an exception thrown on the Java side. Callers may catch it; the
// bridge itself never does.
class JavaException : public std::runtime_error {
 public:
  explicit JavaException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine::Java
