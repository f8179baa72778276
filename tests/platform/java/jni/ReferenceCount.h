#pragma once

#include <jni.h>
#include <jvmti.h>

namespace JniTest {

// The JNI references a VM holds, counted by the VM's own tool interface (JVMTI: the roots of a
// heap walk), apart from any bookkeeping of the bridge's.
class ReferenceCount {
 public:
  struct Counts {
    long globals = 0;
    long locals = 0;  // the calling thread's
  };

  explicit ReferenceCount(JavaVM& vm);
  ~ReferenceCount();
  ReferenceCount(const ReferenceCount&) = delete;
  ReferenceCount& operator=(const ReferenceCount&) = delete;

  // On an attached thread.
  Counts Now();

 private:
  JavaVM& vm;
  jvmtiEnv* tools = nullptr;
};

}  // namespace JniTest
