#include "support/ScopedEnv.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace VexloTest {
namespace {

bool Put(const std::string& name, const std::optional<std::string>& value) {
  return (value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str())) == 0;
}

}  // namespace

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name(std::move(name)) {
  if (const char* old = std::getenv(this->name.c_str())) previous = old;
  if (!Put(this->name, value)) throw std::system_error(errno, std::generic_category(), "cannot set " + this->name);
}

// A name the constructor could set can always be set back.
ScopedEnv::~ScopedEnv() { Put(name, previous); }

}  // namespace VexloTest
