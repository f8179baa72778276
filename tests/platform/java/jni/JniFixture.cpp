/*
 * Gives each case a fresh environment on the process's shared VM and takes it down again, with
 * helpers to read the recorded plugin calls and to catch a failure's text.
 */
#include "JniFixture.h"

#include <sstream>

#include "platform/java/JavaCalls.h"
#include "platform/java/JavaException.h"

namespace JniTest {

namespace Java = Engine::Java;

void JniFixture::SetUp() {
  environment = std::make_unique<Java::JniEnvironment>(Vm().Vm(), Vm().Loader());
  // Must come before the reset below, which calls Java through the current environment.
  Java::JavaEnvironment::SetCurrent(environment.get());
  Java::CallStatic(Script(), "reset");
}

void JniFixture::TearDown() {
  // Ends the environment first, so that warnings caused by releasing its references are still in
  // the output checked next.
  environment.reset();
  EXPECT_EQ(TestVm::TakeOutput(), "") << "the VM's output while the case ran";
}

Java::JavaClass JniFixture::Script() { return Java::FindClass("com.vexlo.test.PluginScript"); }

std::vector<std::string> JniFixture::PluginCalls() {
  std::vector<std::string> calls;
  std::istringstream lines(Java::CallStatic<std::string>(Script(), "calls"));
  // One call per line; an empty text gives an empty list.
  for (std::string line; std::getline(lines, line);) calls.push_back(line);
  return calls;
}

// Catches only JavaException; an exception of another type passes through and fails the case by
// itself.
std::string JniFixture::FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Java::JavaException& error) {
    return error.what();
  }
  ADD_FAILURE() << "no JavaException";
  return {};
}

}  // namespace JniTest
