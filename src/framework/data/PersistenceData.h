#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/TextForm.h"

namespace PelkGame::Data {

// Typed operations over the engine's shared preference store (Engine::PreferenceStore::Shared).
// 64-bit integers and dates are kept as text entries in their TextForm; booleans as the integers 1
// and 0. Entries persist between runs once saved.
class PersistenceData {
 public:
  static void SetString(std::string_view key, std::string value);
  static std::string GetString(std::string_view key, std::string_view value);

  static void SetInt(std::string_view key, std::int32_t value);
  static std::int32_t GetInt(std::string_view key, std::int32_t value);

  static void SetLong(std::string_view key, std::int64_t value);
  // Throws FormatError when the stored text is not a 64-bit integer.
  static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);

  static void SetDate(std::string_view key, DateTime value);
  // A missing key or empty text gives the default; other text that is not a date throws
  // FormatError.
  static DateTime GetDate(std::string_view key, DateTime defaultValue);

  static void SetBool(std::string_view key, bool v);
  // True exactly when the stored integer is 1 (so 2 reads false).
  static bool GetBool(std::string_view key, bool v);

  static void DeleteKey(std::string_view key);
  static void DeleteKeys(const std::vector<std::string>& keys);
  static bool HasKey(std::string_view key);
  static void Clear();
  // Writes the store to its file now; false (with a log line) when it could not be written.
  static bool Save();
};

}  // namespace PelkGame::Data
