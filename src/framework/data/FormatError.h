#pragma once

#include <stdexcept>
#include <string>

namespace PelkGame::Data {

// Text that does not read as the asked value type; the message quotes the text.
class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace PelkGame::Data
