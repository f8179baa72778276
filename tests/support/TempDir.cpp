#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cctype>

namespace VexloTest {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "scratch";
  std::string safe;
  for (char c : name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '.') ? c : '_';
  path = std::filesystem::temp_directory_path() /
         ("vexlo-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + safe);
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace VexloTest
