/*
 * Turns a kind into the text that failure messages show.
 */
#include "platform/java/JavaKind.h"

namespace Engine::Java {

std::string_view JavaKindName(JavaKind kind) {
  switch (kind) {
    case JavaKind::Void: return "void";
    case JavaKind::Boolean: return "boolean";
    case JavaKind::Int: return "int";
    case JavaKind::Float: return "float";
    case JavaKind::String: return "String";
    case JavaKind::Object: return "Object";
    case JavaKind::Class: return "Class";
  }
  // Reached only by a value outside the enum, such as one from a cast.
  return "?";
}

}  // namespace Engine::Java
