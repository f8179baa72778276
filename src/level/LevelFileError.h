#pragma once

#include <stdexcept>
#include <string>

namespace Pelk::Vexlo {

// A level file that cannot be opened, read or written; the message names the file and the cause.
class LevelFileError : public std::runtime_error {
 public:
  explicit LevelFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Pelk::Vexlo
