#pragma once

#include <span>
#include <string_view>

#include "platform/java/JavaClass.h"
#include "platform/java/JavaKind.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace Engine::Java {

// What the game asks of Java: JNI on the device, a JavaRegistry of C++ classes on the desktop and in
// tests. Every operation throws JavaException for a missing class, method or field, for arguments
// whose kinds the member does not declare, for a result kind other than the declared one, and for
// an exception on the Java side. A member is found by its name alone. Main thread only.
class JavaEnvironment {
 public:
  virtual ~JavaEnvironment() = default;

  virtual JavaClass FindClass(std::string_view name) = 0;
  virtual JavaObject New(const JavaClass& type, std::span<const JavaValue> arguments) = 0;
  // The value returned is of kind `result` (std::monostate for Void).
  virtual JavaValue CallStatic(const JavaClass& type, std::string_view method, JavaKind result,
                               std::span<const JavaValue> arguments) = 0;
  virtual JavaValue Call(const JavaObject& object, std::string_view method, JavaKind result,
                         std::span<const JavaValue> arguments) = 0;
  virtual JavaValue GetStatic(const JavaClass& type, std::string_view field, JavaKind kind) = 0;

  // The environment the game's calls go to; throws JavaException while none is set. The one who
  // sets it keeps it alive until it is set to another or to null.
  static JavaEnvironment& Current();
  static void SetCurrent(JavaEnvironment* environment);
  static bool IsCurrent(const JavaEnvironment& environment);
};

}  // namespace Engine::Java
