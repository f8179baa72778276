#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The engine's key/value preference store: strings, integers and floats by key, kept in memory
// and written to its file by Save (the host saves the shared store when the app pauses or quits).
// Saving writes a temporary file and renames it into place, so the file is always whole.
// A file that cannot be read back is set aside beside itself with ".corrupt" appended, with a log
// line, and the store starts empty.
class PreferenceStore {
 public:
  static constexpr const char* fileName = "preferences";

  explicit PreferenceStore(std::filesystem::path file);

  // The store of the app, in the private data folder; loaded on first use.
  static PreferenceStore& Shared();
  // Saves the shared store if it was used and has changes; otherwise does nothing.
  static void SaveShared();

  void SetString(std::string_view key, std::string value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  // A missing key, or one that holds another type, gives the fallback.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // False (with a log line) when the file could not be written; the old file is then unchanged.
  bool Save();
  bool HasUnsavedChanges() const { return dirty; }
  const std::filesystem::path& File() const { return file; }

 private:
  using Value = std::variant<std::string, int, float>;

  void Load();
  void Put(std::string_view key, Value value);

  std::filesystem::path file;
  std::map<std::string, Value, std::less<>> entries;
  bool dirty = false;
};

}  // namespace Engine
