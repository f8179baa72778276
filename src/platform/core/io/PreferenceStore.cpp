/*
 * Keeps typed preferences in an ordered map and converts them to and from an escaped, line-based
 * text file. The constructor loads the file at once; after that, getters and setters touch only
 * memory, and changes reach the disk when Save runs. Setters go through Put, which marks the store
 * dirty, and a successful Save clears the mark. Loading is all or nothing: one bad line rejects
 * every entry. Shared creates the app's store on first use, while SaveShared only looks at it and
 * never creates it.
 */
#include "platform/core/io/PreferenceStore.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/core/io/DataFolders.h"
#include "platform/core/io/FileReplacement.h"
#include "platform/core/io/Log.h"
#include "platform/core/io/NumberText.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// One line per entry after the header: a type letter, a space, the key, a tab, the value.
// Backslash, tab, newline and carriage return inside keys and values are escaped.
constexpr std::string_view header = "vexlo-preferences 1";

std::string Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\t': escaped += "\\t"; break;
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Reverses Escape. A backslash at the very end or before an unknown letter gives no value, which
// makes Load reject the file.
std::optional<std::string> Unescape(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      plain += text[i];
      continue;
    }
    // Steps onto the letter after the backslash; the loop's own increment then moves past the
    // pair.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': plain += '\\'; break;
      case 't': plain += '\t'; break;
      case 'n': plain += '\n'; break;
      case 'r': plain += '\r'; break;
      default: return std::nullopt;
    }
  }
  return plain;
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text, so "12x" gives no value, and neither does one outside
  // the range of int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Takes a string rather than a view because strtof needs a terminating zero.
std::optional<float> ParseFloat(const std::string& text) {
  // On empty text strtof stops where it began, which the end check below would take for a complete
  // 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

std::unique_ptr<PreferenceStore>& SharedSlot() {
  static std::unique_ptr<PreferenceStore> shared;
  return shared;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file(std::move(file)) { Load(); }

PreferenceStore& PreferenceStore::Shared() {
  std::unique_ptr<PreferenceStore>& slot = SharedSlot();
  if (!slot) slot = std::make_unique<PreferenceStore>(DataFolders::PrivateData() / fileName);
  return *slot;
}

void PreferenceStore::SaveShared() {
  const std::unique_ptr<PreferenceStore>& slot = SharedSlot();
  if (slot && slot->HasUnsavedChanges()) slot->Save();
}

void PreferenceStore::SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }
void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto found = entries.find(key);
  if (found == entries.end() || !std::holds_alternative<std::string>(found->second)) return std::string(fallback);
  return std::get<std::string>(found->second);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
  const auto found = entries.find(key);
  if (found == entries.end() || !std::holds_alternative<int>(found->second)) return fallback;
  return std::get<int>(found->second);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const auto found = entries.find(key);
  if (found == entries.end() || !std::holds_alternative<float>(found->second)) return fallback;
  return std::get<float>(found->second);
}

bool PreferenceStore::HasKey(std::string_view key) const { return entries.find(key) != entries.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto found = entries.find(key);
  // A missing key changes nothing, so the store is not marked dirty.
  if (found == entries.end()) return;
  entries.erase(found);
  dirty = true;
}

void PreferenceStore::DeleteAll() {
  if (entries.empty()) return;
  entries.clear();
  dirty = true;
}

bool PreferenceStore::Save() {
  std::ostringstream text;
  text << header << '\n';
  for (const auto& [key, value] : entries) {
    if (const auto* s = std::get_if<std::string>(&value)) {
      // Escaping leaves no raw tab in the key, so the first tab on a line is where the key ends.
      text << "s " << Escape(key) << '\t' << Escape(*s) << '\n';
    } else if (const auto* i = std::get_if<int>(&value)) {
      // The int 5 under "lives" becomes "i lives", a tab and "5"; Load finds the tab at index 7
      // and takes the 5 characters from index 2 as the key.
      text << "i " << Escape(key) << '\t' << *i << '\n';
    } else {
      text << "f " << Escape(key) << '\t' << NumberText(std::get<float>(value)) << '\n';
    }
  }
  const std::string content = text.str();

  // With an error code create_directories does not throw for file system errors, so the write
  // below is still tried.
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  try {
    FileReplacement replacement(file.string());
    replacement.Write(content.data(), content.size());
    replacement.Commit();
  } catch (const fs::filesystem_error& failure) {
    Log::Error("Cannot save the preferences to " + file.string() + ": " + failure.code().message());
    // The store stays dirty, so a later SaveShared tries again.
    return false;
  }
  dirty = false;
  return true;
}

void PreferenceStore::Load() {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened, such as one not yet created, leaves the store empty without a
  // log line.
  if (!in) return;
  // Entries gather here first, so a bad line further down leaves none of the earlier ones in the
  // store.
  std::map<std::string, Value, std::less<>> loaded;
  std::string line;
  // Counts entries, not file lines: the line after the header is 1, and 0 in the log message below
  // means the header itself failed.
  int lineNumber = 0;
  bool whole = static_cast<bool>(std::getline(in, line)) && line == header;
  while (whole && std::getline(in, line)) {
    ++lineNumber;
    const std::size_t tab = line.find('\t');
    if (line.size() < 2 || line[1] != ' ' || tab == std::string::npos) {
      whole = false;
      break;
    }
    const std::optional<std::string> key = Unescape(std::string_view(line).substr(2, tab - 2));
    const std::string rawValue = line.substr(tab + 1);
    // Stays empty for an unknown type letter as well as for a value that does not parse; both are
    // caught below.
    std::optional<Value> value;
    if (line[0] == 's') {
      if (auto s = Unescape(rawValue)) value = std::move(*s);
    } else if (line[0] == 'i') {
      if (auto i = ParseInt(rawValue)) value = *i;
    } else if (line[0] == 'f') {
      if (auto f = ParseFloat(rawValue)) value = *f;
    }
    if (!key || !value) {
      whole = false;
      break;
    }
    // If a key appears twice, the later line wins.
    loaded.insert_or_assign(*key, std::move(*value));
  }
  in.close();
  if (whole) {
    entries = std::move(loaded);
    // The store is not dirty here, since memory matches the file.
    return;
  }
  const fs::path setAside = fs::path(file).concat(".corrupt");
  std::error_code error;
  // Replaces a file set aside earlier under the same name.
  fs::rename(file, setAside, error);
  Log::Error("The preference file " + file.string() + " is damaged" +
             (lineNumber > 0 ? " (entry " + std::to_string(lineNumber) + ")" : std::string(" (header)")) +
             "; set aside as " + setAside.string() + ", starting empty");
}

// Replaces an existing value even if it had another type, and marks the store dirty even when the
// value is the same.
void PreferenceStore::Put(std::string_view key, Value value) {
  entries.insert_or_assign(std::string(key), std::move(value));
  dirty = true;
}

}  // namespace Engine
