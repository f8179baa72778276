#include "platform/java/jni/JniError.h"

#include "platform/java/JavaException.h"
#include "platform/java/jni/JniText.h"

namespace Engine::Java {

void JniError::Throw(JNIEnv& env, const std::string& context) {
  const jthrowable thrown = env.ExceptionOccurred();
  env.ExceptionClear();
  std::string description = "a Java exception that cannot describe itself";
  if (thrown) {
    const jclass type = env.GetObjectClass(thrown);
    const jmethodID toString = env.GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString) {
      const auto text = static_cast<jstring>(env.CallObjectMethod(thrown, toString));
      if (!env.ExceptionCheck() && text) {
        description = JniText::Read(env, text);
        env.DeleteLocalRef(text);
      }
    }
    // toString (or its lookup) may have thrown in turn: that one is not ours to pass on.
    env.ExceptionClear();
    env.DeleteLocalRef(type);
    env.DeleteLocalRef(thrown);
  }
  throw JavaException(context + ": " + description);
}

}  // namespace Engine::Java
