/*
 * Binds the in-memory store to one path and decides, on reading, whether that file may later be
 * overwritten. Restore records the decision in keepFile, which Save checks before it touches the
 * disk; SetupAsEmpty lifts the block.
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
  // Looks at the entry itself without following links, so a dangling link also counts as taken.
  // With the base name and "-2" present, the result ends in "-3".
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name)); ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

PersistentPropData::PersistentPropData(std::string path) : path(std::move(path)) {}

void PersistentPropData::SetupAsEmpty() {
  keepFile = false;
  PropertiesData::SetupAsEmpty();
}

void PersistentPropData::Save() const {
  if (keepFile) {
    throw std::filesystem::filesystem_error("not saved over the file it could not read", path,
                                            std::make_error_code(std::errc::operation_not_permitted));
  }
  // Picks the inherited overload that takes a path; the folder helper hands the same path back.
  Save(IO::IoUtil::MakeDirForFile(path));
}

void PersistentPropData::Restore() {
  keepFile = false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    SetupAsEmpty();
    return;
  }
  std::string problem;
  std::optional<Entries> entries;
  try {
    entries = Convert(IO::IoUtil::ReadAllText(path), problem);
  } catch (const std::exception& failure) {
    SetupAsEmpty();
    // Must follow SetupAsEmpty, which clears the flag.
    keepFile = true;
    Engine::Log::Error("Properties file " + path + " cannot be read (" + failure.what() +
                       "); left in place, running on defaults in memory.");
    return;
  }
  if (entries) {
    dic = std::move(entries);
    return;
  }
  SetupAsEmpty();
  const std::string aside = FreeAsideName(path);
  // Reports failure through the error code, so a refused rename becomes the in-memory fallback
  // below and does not throw.
  std::filesystem::rename(path, aside, error);
  if (error) {
    keepFile = true;
    Engine::Log::Error("Properties file " + path + " is not a JSON object (" + problem + ") and cannot be set aside (" +
                       error.message() + "); left in place, running on defaults in memory.");
    return;
  }
  Engine::Log::Warning("Properties file " + path + " is not a JSON object (" + problem + "); kept it as " + aside +
                       " and started empty.");
}

}  // namespace PelkGame::Data
