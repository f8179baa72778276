#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/java/JavaClass.h"
#include "platform/java/JavaEnvironment.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

// The game's calls into Java, typed: arguments are bool, std::int32_t, float, text (passed as a Java
// string), JavaObject (null allowed) or JavaClass; a result R is void, one of those (std::string for
// text) or JavaObject. Every call throws JavaException as JavaEnvironment says; a null class or
// object handle throws it too.
namespace Engine::Java {

// The engine's Android player activity; its static field holds the activity the app runs in.
inline constexpr std::string_view player_activity_class = "com.vexlo.engine.PlayerActivity";
inline constexpr std::string_view current_activity_field = "currentActivity";

template <class A>
JavaValue ToJavaArgument(const A& argument) {
  if constexpr (std::is_convertible_v<const A&, std::string_view>) {
    return std::string(std::string_view(argument));
  } else {
    return JavaValue(std::in_place_type<A>, argument);
  }
}

// The environment has checked the result's kind.
template <class R>
R FromJavaResult([[maybe_unused]] JavaValue&& value) {
  if constexpr (std::is_void_v<R>) {
    return;
  } else {
    return std::get<R>(std::move(value));
  }
}

// In the current environment.
JavaClass FindClass(std::string_view name);

// The activity as it is now (the field is read on every call).
JavaObject CurrentActivity();

template <class... A>
JavaObject New(const JavaClass& type, const A&... arguments) {
  const std::array<JavaValue, sizeof...(A)> values{ToJavaArgument(arguments)...};
  return type.Environment().New(type, values);
}

template <class R = void, class... A>
R CallStatic(const JavaClass& type, std::string_view method, const A&... arguments) {
  const std::array<JavaValue, sizeof...(A)> values{ToJavaArgument(arguments)...};
  return FromJavaResult<R>(type.Environment().CallStatic(type, method, JavaType<R>::kind, values));
}

template <class R = void, class... A>
R Call(const JavaObject& object, std::string_view method, const A&... arguments) {
  const std::array<JavaValue, sizeof...(A)> values{ToJavaArgument(arguments)...};
  return FromJavaResult<R>(object.Environment().Call(object, method, JavaType<R>::kind, values));
}

template <class R>
R GetStatic(const JavaClass& type, std::string_view field) {
  return FromJavaResult<R>(type.Environment().GetStatic(type, field, JavaType<R>::kind));
}

}  // namespace Engine::Java
