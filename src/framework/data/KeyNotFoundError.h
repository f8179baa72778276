#pragma once

#include <stdexcept>
#include <string>

namespace PelkGame::Data {

// A key asked of a store that does not hold it, where the caller gave no default.
class KeyNotFoundError : public std::out_of_range {
 public:
  explicit KeyNotFoundError(const std::string& key) : std::out_of_range("key not found: \"" + key + "\"") {}
};

}  // namespace PelkGame::Data
