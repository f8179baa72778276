#pragma once

#include <jni.h>

#include <string>

namespace Engine::Java {

// The Java exception pending on the calling thread, turned into the bridge's one failure.
class JniError {
 public:
  // When an exception is pending: takes and clears it, and throws JavaException saying what was
  // asked (`context()`, made only then) and the exception's toString(), as
  // "com.example.Song.play: java.lang.IllegalStateException: not loaded".
  template <class Context>
  static void ThrowPending(JNIEnv& env, const Context& context) {
    if (env.ExceptionCheck()) Throw(env, context());
  }

  [[noreturn]] static void Throw(JNIEnv& env, const std::string& context);
};

}  // namespace Engine::Java
