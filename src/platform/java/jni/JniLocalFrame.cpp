/*
 * Pushes a JNI local frame and pops it on destruction, so the locals go even when a C++ exception
 * unwinds the scope.
 */
#include "platform/java/jni/JniLocalFrame.h"

#include "platform/java/jni/JniError.h"

namespace Engine::Java {

JniLocalFrame::JniLocalFrame(JNIEnv& env, std::size_t references) : env(env) {
  if (env.PushLocalFrame(static_cast<jint>(references)) != 0)
    JniError::Throw(env, "no room for " + std::to_string(references) + " local references");
}

// The null means that no local is carried over to the outer frame.
JniLocalFrame::~JniLocalFrame() { env.PopLocalFrame(nullptr); }

}  // namespace Engine::Java
