#pragma once

#include <stdexcept>

namespace Engine::Plugin {

// A song that cannot be decoded: the message names the file and says why, in FFmpeg's words where it
// has them.
class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine::Plugin
