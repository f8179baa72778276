/*
 * Forwards typed reads and writes to the one shared preference store, so every caller sees the
 * same entries. Types the store is not asked to hold directly go through SetString or SetInt in a
 * converted form, and the matching getter converts back. Setters change the store; Save is the
 * separate step that writes it out.
 */
#include "framework/data/PersistenceData.h"

#include "platform/core/io/PreferenceStore.h"

namespace PelkGame::Data {
namespace {

Engine::PreferenceStore& Store() { return Engine::PreferenceStore::Shared(); }

}  // namespace

void PersistenceData::SetString(std::string_view key, std::string value) { Store().SetString(key, std::move(value)); }

std::string PersistenceData::GetString(std::string_view key, std::string_view value) {
  return Store().GetString(key, value);
}

void PersistenceData::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

std::int32_t PersistenceData::GetInt(std::string_view key, std::int32_t value) { return Store().GetInt(key, value); }

void PersistenceData::SetLong(std::string_view key, std::int64_t value) { SetString(key, TextForm::Format(value)); }

std::int64_t PersistenceData::GetLong(std::string_view key, std::int64_t defaultValue) {
  // The default travels as text too, so one parse serves both cases: 42 becomes "42" and reads
  // back as 42. Stored empty text is no number and throws.
  return TextForm::ParseLong(GetString(key, TextForm::Format(defaultValue)));
}

void PersistenceData::SetDate(std::string_view key, DateTime value) { SetString(key, TextForm::Format(value)); }

DateTime PersistenceData::GetDate(std::string_view key, DateTime defaultValue) {
  // Empty text stands for a missing key here, which avoids formatting a default that may lie
  // outside the years TextForm can write.
  const std::string text = GetString(key, "");
  return text.empty() ? defaultValue : TextForm::ParseDateTime(text);
}

void PersistenceData::SetBool(std::string_view key, bool v) { SetInt(key, v ? 1 : 0); }

bool PersistenceData::GetBool(std::string_view key, bool v) { return GetInt(key, v ? 1 : 0) == 1; }

void PersistenceData::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void PersistenceData::DeleteKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) DeleteKey(key);
}

bool PersistenceData::HasKey(std::string_view key) { return Store().HasKey(key); }

void PersistenceData::Clear() { Store().DeleteAll(); }

bool PersistenceData::Save() { return Store().Save(); }

}  // namespace PelkGame::Data
