#pragma once

#include <string_view>

namespace Engine::Java {

// What crosses the bridge: a method's result (Void for none) and each of its arguments. The order
// is that of JavaValue's alternatives.
enum class JavaKind { Void, Boolean, Int, Float, String, Object, Class };

// The Java spelling, for failure messages: "void", "boolean", "int", "float", "String", "Object",
// "Class".
std::string_view JavaKindName(JavaKind kind);

}  // namespace Engine::Java
