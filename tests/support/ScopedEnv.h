#pragma once

#include <optional>
#include <string>

namespace VexloTest {

// Sets one environment variable (or, given no value, removes it) for as long as it lives, then
// puts back what was there before: the old value, or no variable at all. Restoring in the
// destructor keeps a failed assertion from leaking the change into the tests that follow.
// The environment is shared by the whole process: not for use while other threads read it.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name;
  std::optional<std::string> previous;
};

}  // namespace VexloTest
