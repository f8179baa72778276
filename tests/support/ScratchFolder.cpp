#include "support/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace VexloTest {

ScratchFolder::ScratchFolder(const std::string& prefix, const std::filesystem::path& base) {
  // mkdtemp makes the folder and picks its name in one step, so two processes never share one.
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "cannot make a scratch folder in " + base.string());
  path = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace VexloTest
