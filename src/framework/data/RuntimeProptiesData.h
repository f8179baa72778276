#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace PelkGame::Data {

// An in-memory store of objects of any type under text keys (compared exactly). An entry may be
// empty (an std::any without a value).
class RuntimeProptiesData {
 public:
  bool Has(std::string_view key) const;
  void Remove(std::string_view key);
  void RemoveAll();

  // Throws KeyNotFoundError for a missing key.
  const std::any& Get(std::string_view key) const;

  // Replaces an existing entry or adds one.
  void Put(std::string_view key, std::any value);
  // Text is stored as std::string (not as the pointer); a null pointer stores an empty entry.
  void Put(std::string_view key, const char* text);

  // The entry as a T: an empty entry gives T{}; an entry of another type throws std::bad_any_cast;
  // a missing key throws KeyNotFoundError.
  template <typename T>
  T Get(std::string_view key) const {
    const std::any& entry = Get(key);
    if (!entry.has_value()) return T{};
    return std::any_cast<T>(entry);
  }

  // As Get<T>(key), but a missing key gives `defaultValue` (T is named, never guessed from it).
  template <typename T>
  T Get(std::string_view key, std::type_identity_t<T> defaultValue) const {
    if (!Has(key)) return defaultValue;
    return Get<T>(key);
  }

 private:
  std::map<std::string, std::any, std::less<>> dic;
};

}  // namespace PelkGame::Data
