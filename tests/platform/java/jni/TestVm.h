#pragma once

#include <jni.h>

#include <string>

namespace JniTest {

// The one Java VM a process may make, with the stand-ins of the device's Java classes on its class
// path (compiled at build time): the engine's player activity and the plugin's classes. It is made
// on the calling thread, which stays attached as the game's thread, and lives until the process
// ends. The VM leaves the process's signals to it (-Xrs); with `checked`, it also checks every JNI
// call (-Xcheck:jni) and reports what it finds as output.
class TestVm {
 public:
  enum class Checks { Off, Jni };

  // The process's VM, made by the first call with that call's checks.
  static TestVm& Process(Checks checks);

  TestVm(const TestVm&) = delete;
  TestVm& operator=(const TestVm&) = delete;

  JavaVM& Vm() const { return *vm; }
  // The making thread's.
  JNIEnv& Env() const { return *env; }
  // The loader of the player activity class, as JNI_OnLoad finds it on the device.
  jobject Loader() const { return loader; }

  // What the VM has printed since the last call: JNI warnings of -Xcheck:jni among it.
  static std::string TakeOutput();

 private:
  explicit TestVm(Checks checks);
  ~TestVm();

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jobject loader = nullptr;
};

}  // namespace JniTest
