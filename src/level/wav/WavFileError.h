#pragma once

#include <stdexcept>
#include <string>

namespace Pelk::Vexlo {

// A WAV file that cannot be opened; the message names the file and the cause.
class WavFileError : public std::runtime_error {
 public:
  explicit WavFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Pelk::Vexlo
