/*
 * Names a scratch folder after the running test, or "scratch" when no test is running.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace VexloTest {
namespace {

std::string RunningTestName() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "scratch";
  std::string safe;
  // A parameterised name such as "A/B.c/0" becomes "A_B.c_0", since a slash would split the path.
  for (char c : name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '.') ? c : '_';
  return safe;
}

}  // namespace

TempDir::TempDir() : ScratchFolder("vexlo-" + RunningTestName()) {}

}  // namespace VexloTest
