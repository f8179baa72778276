#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "platform/java/JavaClass.h"
#include "platform/java/JavaKind.h"
#include "platform/java/JavaObject.h"

namespace Engine::Java {

// One argument or result; std::monostate is a void result. Alternatives in JavaKind's order.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, float, std::string, JavaObject, JavaClass>;

static_assert(std::variant_size_v<JavaValue> == static_cast<std::size_t>(JavaKind::Class) + 1);

inline JavaKind KindOf(const JavaValue& value) { return static_cast<JavaKind>(value.index()); }

// The kind of the C++ type that stands for it; other types have none and fail to compile.
template <class T>
struct JavaType;
template <>
struct JavaType<void> {
  static constexpr JavaKind kind = JavaKind::Void;
};
template <>
struct JavaType<bool> {
  static constexpr JavaKind kind = JavaKind::Boolean;
};
template <>
struct JavaType<std::int32_t> {
  static constexpr JavaKind kind = JavaKind::Int;
};
template <>
struct JavaType<float> {
  static constexpr JavaKind kind = JavaKind::Float;
};
template <>
struct JavaType<std::string> {
  static constexpr JavaKind kind = JavaKind::String;
};
template <>
struct JavaType<JavaObject> {
  static constexpr JavaKind kind = JavaKind::Object;
};
template <>
struct JavaType<JavaClass> {
  static constexpr JavaKind kind = JavaKind::Class;
};

}  // namespace Engine::Java
