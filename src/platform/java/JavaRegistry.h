#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/java/JavaClassRecord.h"
#include "platform/java/JavaEnvironment.h"

namespace Engine::Java {

// Java off the device: C++ classes registered under Java names (through RegisteredClass), called
// as JNI would call their Java counterparts and checked as strictly. An object is a C++ instance
// held by the handles the game has of it: when the last one goes, the registry drops its share,
// so a class that keeps only a weak reference of its own sees the game release the object.
//
// Main thread only. A registered object may run work on threads of its own, but those threads must
// not call into the registry. The registry outlives the handles it made that are still used;
// dropping one later is safe.
class JavaRegistry final : public JavaEnvironment {
 public:
  JavaRegistry() = default;
  JavaRegistry(const JavaRegistry&) = delete;
  JavaRegistry& operator=(const JavaRegistry&) = delete;
  // Stops being the current environment if it is.
  ~JavaRegistry() override;

  // Adds an empty class whose objects are C++ instances of `instanceType` (none for a class of
  // static members only). Throws std::logic_error when the name or the type is taken.
  JavaClassRecord& AddClass(std::string name, std::optional<std::type_index> instanceType);

  // A handle of a C++ instance, as an object of the class registered for T (null for null).
  template <class T>
  JavaObject Wrap(std::shared_ptr<T> instance) {
    return Wrap(typeid(T), std::move(instance));
  }
  // The C++ instance behind an object (null for null); throws JavaException when the object is
  // not of the class registered for T.
  template <class T>
  std::shared_ptr<T> Unwrap(const JavaObject& object) const {
    return std::static_pointer_cast<T>(Unwrap(typeid(T), object));
  }

  // The name a class was registered under, as Java's Class.getName gives it.
  const std::string& NameOf(const JavaClass& type) const { return RecordOf(type).Name(); }

  JavaClass FindClass(std::string_view name) override;
  JavaObject New(const JavaClass& type, std::span<const JavaValue> arguments) override;
  JavaValue CallStatic(const JavaClass& type, std::string_view method, JavaKind result,
                       std::span<const JavaValue> arguments) override;
  JavaValue Call(const JavaObject& object, std::string_view method, JavaKind result,
                 std::span<const JavaValue> arguments) override;
  JavaValue GetStatic(const JavaClass& type, std::string_view field, JavaKind kind) override;

 private:
  JavaObject Wrap(std::type_index type, std::shared_ptr<void> instance);
  std::shared_ptr<void> Unwrap(std::type_index type, const JavaObject& object) const;
  const JavaClassRecord& RecordOf(const JavaClass& type) const;
  JavaValue Invoke(const JavaClassRecord& record, JavaClassRecord::Role role, std::string_view name, JavaKind result,
                   void* self, std::span<const JavaValue> arguments) const;

  std::map<std::string, std::unique_ptr<JavaClassRecord>, std::less<>> classes;
  std::map<std::type_index, const JavaClassRecord*> classesByInstanceType;
};

}  // namespace Engine::Java
