/*
 * Keeps one map of text by key, behind an optional that is empty until SetupAsEmpty or Restore
 * fills it. Every access goes through Map, which enforces that order. Typed Put calls format the
 * value and end in the text overload, and typed getters parse the text on each read, so a bad
 * value shows up when it is read and not when it is restored. Convert builds a separate map from
 * JSON, which replaces the current one only when complete.
 */
#include "framework/data/PropertiesData.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

#include "framework/data/IoUtil.h"
#include "framework/data/KeyNotFoundError.h"
#include "platform/core/io/Log.h"

namespace PelkGame::Data {
namespace {

using Json = nlohmann::json;

// Compact, and text that is not valid UTF-8 is written with U+FFFD rather than failing the save.
std::string JsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Not derived from the JSON library's exception, so Convert can tell it from a syntax error and
// word its own message.
struct TooDeep {};

// Stops the parse at the first object or array that would open one level too deep. The parser
// counts the containers already open, so the outer object comes at depth 0.
bool LimitDepth(int depth, Json::parse_event_t event, Json&) {
  const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
  // With a limit of 512 the innermost container allowed opens at depth 511. Throwing ends the
  // parse at once; returning false would merely discard the value and parse on.
  if (opens && depth >= PropertiesData::max_nesting_depth) throw TooDeep{};
  return true;
}

}  // namespace

// Also discards entries from an earlier use, since emplace destroys the old map first.
void PropertiesData::SetupAsEmpty() { dic.emplace(); }

PropertiesData::Entries& PropertiesData::Map() {
  if (!dic) throw std::logic_error("properties used before SetupAsEmpty or Restore");
  return *dic;
}

const PropertiesData::Entries& PropertiesData::Map() const {
  if (!dic) throw std::logic_error("properties used before SetupAsEmpty or Restore");
  return *dic;
}

bool PropertiesData::Has(std::string_view key) const { return Map().find(key) != Map().end(); }

void PropertiesData::Remove(std::string_view key) {
  const auto entry = Map().find(key);
  if (entry != Map().end()) Map().erase(entry);
}

void PropertiesData::RemoveAll() { Map().clear(); }

// The reference points into the map: it dies when the entry is removed or the store is restored,
// and a later Put under the key changes the text it shows.
const std::string& PropertiesData::Get(std::string_view key) const {
  const auto entry = Map().find(key);
  if (entry == Map().end()) throw KeyNotFoundError(std::string(key));
  return entry->second;
}

std::string PropertiesData::GetString(std::string_view key, std::string_view value) const {
  // Has comes first so that Get, which throws for a missing key, is reached only for a present
  // one. The other typed getters follow the same pattern.
  return Has(key) ? Get(key) : std::string(value);
}

std::int32_t PropertiesData::GetInt(std::string_view key, std::int32_t value) const {
  return Has(key) ? TextForm::ParseInt(Get(key)) : value;
}

std::int64_t PropertiesData::GetLong(std::string_view key, std::int64_t value) const {
  return Has(key) ? TextForm::ParseLong(Get(key)) : value;
}

float PropertiesData::GetFloat(std::string_view key, float value) const {
  return Has(key) ? TextForm::ParseFloat(Get(key)) : value;
}

bool PropertiesData::GetBool(std::string_view key, bool value) const {
  return Has(key) ? TextForm::ParseBool(Get(key)) : value;
}

DateTime PropertiesData::GetDateTime(std::string_view key, DateTime value) const {
  return Has(key) ? TextForm::ParseDateTime(Get(key)) : value;
}

void PropertiesData::Put(std::string_view key, std::string_view value) {
  Map().insert_or_assign(std::string(key), std::string(value));
}

// Without this overload a string literal would pick the bool one, because pointer to bool is a
// standard conversion and string_view needs a user-defined one: "abc" would be stored as "True".
void PropertiesData::Put(std::string_view key, const char* value) { Put(key, std::string_view(value)); }
void PropertiesData::Put(std::string_view key, std::int32_t value) { Put(key, TextForm::Format(value)); }
void PropertiesData::Put(std::string_view key, bool value) { Put(key, TextForm::Format(value)); }
void PropertiesData::Put(std::string_view key, float value) { Put(key, TextForm::Format(value)); }
void PropertiesData::Put(std::string_view key, std::int64_t value) { Put(key, TextForm::Format(value)); }
void PropertiesData::Put(std::string_view key, DateTime value) { Put(key, TextForm::Format(value)); }

bool PropertiesData::Restore(std::string_view content) {
  std::string problem;
  std::optional<Entries> entries = Convert(content, problem);
  if (!entries) {
    SetupAsEmpty();
    Engine::Log::Warning("Properties text is not a JSON object (" + problem + "); starting empty.");
    return false;
  }
  dic = std::move(entries);
  return true;
}

void PropertiesData::Save(const std::string& path) const {
  // Starts as an object explicitly: a default Json is null, and an empty store would then be
  // written as null, which Restore rejects, instead of {}.
  Json json = Json::object();
  for (const auto& [key, value] : Map()) json[key] = value;
  IO::IoUtil::WriteAllText(path, JsonText(json));
}

std::optional<PropertiesData::Entries> PropertiesData::Convert(std::string_view content, std::string& problem) {
  Json json;
  try {
    json = Json::parse(content.begin(), content.end(), LimitDepth);
  } catch (const Json::exception& error) {
    problem = error.what();
    return std::nullopt;
  } catch (const TooDeep&) {
    problem = "values nested deeper than " + std::to_string(max_nesting_depth) + " levels";
    return std::nullopt;
  }
  // Valid JSON may still be a bare array, number or string, which has no member names to use as
  // keys.
  if (!json.is_object()) {
    problem = std::string("the text holds ") + json.type_name();
    return std::nullopt;
  }
  Entries entries;
  for (const auto& [name, value] : json.items()) {
    if (value.is_null()) continue;
    // A string is taken by value because its JSON text would add quotes and escapes: "a" stays a,
    // while 3 becomes "3".
    entries.emplace(name, value.is_string() ? value.get<std::string>() : JsonText(value));
  }
  return entries;
}

}  // namespace PelkGame::Data
