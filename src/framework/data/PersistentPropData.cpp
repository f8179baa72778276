/*
 * Ties the property store to its file: Restore must fill the store, or start it empty, before Save
 * can write it.
 */
#include "framework/data/PersistentPropData.h"

#include <filesystem>
#include <utility>

#include "framework/data/IoUtil.h"
#include "platform/core/io/Log.h"

namespace PelkGame::Data {
namespace {

std::string FreeAsideName(const std::string& path) {
  const std::string base = path + ".unreadable";
  std::string name = base;
  // symlink_status looks at the link itself, so a dangling link also counts as taken and the
  // rename does not replace it.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name)); ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

PersistentPropData::PersistentPropData(std::string path) : path(std::move(path)) {}

void PersistentPropData::Save() const { Save(IO::IoUtil::MakeDirForFile(path)); }

void PersistentPropData::Restore() {
  if (!std::filesystem::is_regular_file(path)) {
    SetupAsEmpty();
    return;
  }
  std::string problem;
  // The entries in memory change only after reading and parsing: a read that throws leaves them
  // untouched.
  std::optional<Entries> entries = Convert(IO::IoUtil::ReadAllText(path), problem);
  if (entries) {
    dic = std::move(entries);
    return;
  }
  // Runs before the rename, which throws on failure; the store is then already usable.
  SetupAsEmpty();
  const std::string aside = FreeAsideName(path);
  std::filesystem::rename(path, aside);
  Engine::Log::Warning("Properties file " + path + " is not a JSON object (" + problem + "); kept it as " + aside +
                       " and started empty.");
}

}  // namespace PelkGame::Data
