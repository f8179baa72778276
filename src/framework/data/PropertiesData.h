#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/data/TextForm.h"

namespace PelkGame::Data {

// An in-memory store of values held as their text forms (see TextForm) under text keys (compared
// exactly), saved to and restored from a JSON file: one object of string members, compact.
//
// SetupAsEmpty or Restore must run before any other operation; until then every operation throws
// std::logic_error.
class PropertiesData {
 public:
  void SetupAsEmpty();

  bool Has(std::string_view key) const;
  void Remove(std::string_view key);
  void RemoveAll();

  // Throws KeyNotFoundError for a missing key.
  const std::string& Get(std::string_view key) const;

  // A missing key gives the caller's default. Present text that does not read as the type throws
  // FormatError: the default is not used then.
  std::string GetString(std::string_view key, std::string_view value) const;
  std::int32_t GetInt(std::string_view key, std::int32_t value) const;
  std::int64_t GetLong(std::string_view key, std::int64_t value) const;
  float GetFloat(std::string_view key, float value) const;
  bool GetBool(std::string_view key, bool value) const;
  DateTime GetDateTime(std::string_view key, DateTime value) const;

  // Each stores the value's text form, replacing an existing entry or adding one.
  void Put(std::string_view key, std::string_view value);
  void Put(std::string_view key, const char* value);
  void Put(std::string_view key, std::int32_t value);
  void Put(std::string_view key, bool value);
  void Put(std::string_view key, float value);
  void Put(std::string_view key, std::int64_t value);
  void Put(std::string_view key, DateTime value);

  // The deepest nesting of objects and arrays a properties text may hold, the outer object
  // included: members are written back as JSON text by recursion, which must stay shallow.
  static constexpr int max_nesting_depth = 512;

  // Replaces the entries by the members of the JSON object in `content`. Members that are not
  // strings are kept as their JSON text (3 as "3", true as "true", an array as "[1,2]"); null
  // members are left out. Text that is not a JSON object, or that nests deeper than
  // max_nesting_depth, leaves the store empty, logs one line and gives false.
  bool Restore(std::string_view content);

  // Writes the entries as one compact JSON object, replacing the file whole (see IoUtil::WriteAllText).
  void Save(const std::string& path) const;

 protected:
  using Entries = std::map<std::string, std::string, std::less<>>;

  // The entries held by the JSON object in `content`, or nothing (with `problem` saying why) when
  // the text is not a JSON object or nests too deep.
  static std::optional<Entries> Convert(std::string_view content, std::string& problem);

  Entries& Map();
  const Entries& Map() const;

  std::optional<Entries> dic;
};

}  // namespace PelkGame::Data
