#pragma once

#include <jni.h>

#include <cstddef>

namespace Engine::Java {

// A frame of JNI local references for one piece of work: what the work makes locally is deleted
// when the frame goes, so a long run of calls never fills the thread's local reference table.
class JniLocalFrame {
 public:
  // Room for at least `references` local references. Throws JavaException when the VM has none.
  JniLocalFrame(JNIEnv& env, std::size_t references);
  ~JniLocalFrame();
  JniLocalFrame(const JniLocalFrame&) = delete;
  JniLocalFrame& operator=(const JniLocalFrame&) = delete;

 private:
  JNIEnv& env;
};

}  // namespace Engine::Java
