#pragma once

#include <jni.h>

#include <string>

namespace Engine::Java {

// The game's UTF-8 text as Java strings and back, through JNI's modified UTF-8 (see ModifiedUtf8).
class JniText {
 public:
  // A new local reference. Throws JavaException when `text` is not UTF-8 or the VM has no room.
  static jstring NewString(JNIEnv& env, const std::string& text);
  // Empty for null.
  static std::string Read(JNIEnv& env, jstring text);
};

}  // namespace Engine::Java
