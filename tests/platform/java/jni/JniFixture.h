#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestVm.h"
#include "platform/java/JavaClass.h"
#include "platform/java/jni/JniEnvironment.h"

namespace JniTest {

// The process's test VM (JNI checked) with a JniEnvironment on the test's thread, made current,
// and the plugin stand-ins' script reset. A case fails when the VM warned of a JNI misuse while it
// ran.
class JniFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static TestVm& Vm() { return TestVm::Process(TestVm::Checks::Jni); }
  static Engine::Java::JavaClass Script();
  // The calls the stand-ins noted since the reset.
  static std::vector<std::string> PluginCalls();
  // What the JavaException that `call` throws says; a failure of the case when it throws none.
  static std::string FailureOf(const std::function<void()>& call);

  std::unique_ptr<Engine::Java::JniEnvironment> environment;
};

}  // namespace JniTest
