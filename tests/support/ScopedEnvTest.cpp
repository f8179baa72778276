/*
 * Nests overrides of one variable and reads the real environment as each scope opens and closes,
 * then tries a name that cannot be set.
 */
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace {

using VexloTest::ScopedEnv;

constexpr const char* name = "VEXLO_SCOPED_ENV_TEST";

std::optional<std::string> Read() {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ScopedEnv, PutsBackTheOldValueOrNoVariableWhenItEnds) {
  ASSERT_EQ(Read(), std::nullopt);
  {
    const ScopedEnv outer(name, "outer");
    EXPECT_EQ(Read(), "outer");
    {
      // An empty value still counts as set, so Read() gives "" here and not nullopt.
      const ScopedEnv inner(name, "");
      EXPECT_EQ(Read(), "");
    }
    EXPECT_EQ(Read(), "outer");
    {
      const ScopedEnv removed(name, std::nullopt);
      EXPECT_EQ(Read(), std::nullopt);
    }
    EXPECT_EQ(Read(), "outer");
  }
  EXPECT_EQ(Read(), std::nullopt);
}

TEST(ScopedEnv, ANameTheEnvironmentRefusesThrows) {
  // setenv refuses a name containing '=', so the constructor throws and no destructor runs.
  EXPECT_THROW(ScopedEnv("BAD=NAME", "value"), std::system_error);
  EXPECT_EQ(std::getenv("BAD"), nullptr);
}

}  // namespace
