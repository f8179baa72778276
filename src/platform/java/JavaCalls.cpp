/*
 * Looks classes up in the current environment and reads the activity through its class's static
 * field.
 */
#include "platform/java/JavaCalls.h"

namespace Engine::Java {

JavaClass FindClass(std::string_view name) { return JavaEnvironment::Current().FindClass(name); }

JavaObject CurrentActivity() { return GetStatic<JavaObject>(FindClass(player_activity_class), current_activity_field); }

}  // namespace Engine::Java
