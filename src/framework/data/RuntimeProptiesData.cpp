/*
 * Holds values of mixed types in one map, where an entry with no value still counts as present for
 * Has.
 */
#include "framework/data/RuntimeProptiesData.h"

#include <utility>

#include "framework/data/KeyNotFoundError.h"

namespace PelkGame::Data {

bool RuntimeProptiesData::Has(std::string_view key) const { return dic.find(key) != dic.end(); }

void RuntimeProptiesData::Remove(std::string_view key) {
  const auto entry = dic.find(key);
  if (entry != dic.end()) dic.erase(entry);
}

void RuntimeProptiesData::RemoveAll() { dic.clear(); }

// The reference stays valid until the entry is removed; a later Put under the key changes what it
// shows.
const std::any& RuntimeProptiesData::Get(std::string_view key) const {
  const auto entry = dic.find(key);
  if (entry == dic.end()) throw KeyNotFoundError(std::string(key));
  return entry->second;
}

void RuntimeProptiesData::Put(std::string_view key, std::any value) {
  dic.insert_or_assign(std::string(key), std::move(value));
}

void RuntimeProptiesData::Put(std::string_view key, const char* text) {
  // Both branches are std::any, so the call goes to the other overload and not back to this one.
  Put(key, text == nullptr ? std::any() : std::any(std::string(text)));
}

}  // namespace PelkGame::Data
