#pragma once

#include <memory>
#include <utility>
#include <variant>

#include "platform/java/JavaObject.h"
#include "platform/java/JavaRegistry.h"
#include "platform/java/JavaValue.h"

namespace Engine::Java {

// How a C++ parameter or result type of a registered member crosses the registry: the types of
// JavaValue as they are, and std::shared_ptr<U> as an object of the class registered for U.
template <class P>
struct JavaBinding {
  static constexpr JavaKind kind = JavaType<P>::kind;
  static P FromJava(const JavaValue& value, const JavaRegistry&) { return std::get<P>(value); }
  static JavaValue ToJava(P value, JavaRegistry&) { return JavaValue(std::in_place_type<P>, std::move(value)); }
};

template <class U>
struct JavaBinding<std::shared_ptr<U>> {
  static constexpr JavaKind kind = JavaKind::Object;
  static std::shared_ptr<U> FromJava(const JavaValue& value, const JavaRegistry& registry) {
    return registry.Unwrap<U>(std::get<JavaObject>(value));
  }
  static JavaValue ToJava(std::shared_ptr<U> instance, JavaRegistry& registry) {
    return registry.Wrap(std::move(instance));
  }
};

}  // namespace Engine::Java
