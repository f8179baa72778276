/*
 * Works out the private data and asset folders from environment variables, the app folder's name
 * and the program's own location. An override variable wins in both cases; otherwise the first
 * usable choice is taken, and a fallback path is still returned, with a warning, when none is
 * found.
 */
#include "platform/core/io/DataFolders.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/io/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A variable set to empty text counts as unset.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

fs::path ExecutableFolder() {
  std::error_code error;
  // On Linux this link names the running program; if it cannot be read, the working directory
  // stands in.
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : executable.parent_path();
}

// Whether `path` is `folder` or lies under it, once both are resolved.
bool IsWithin(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  const fs::path resolvedPath = fs::weakly_canonical(path, error);
  if (error) return false;
  const fs::path resolvedFolder = fs::weakly_canonical(folder, error);
  if (error) return false;
  // Compares whole path elements, so /a/build contains /a/build/bin but not /a/build2, which a
  // plain text prefix would accept.
  const auto [stop, unused] =
      std::mismatch(resolvedFolder.begin(), resolvedFolder.end(), resolvedPath.begin(), resolvedPath.end());
  return stop == resolvedFolder.end();
}

// A function-local static is built on first use, so the name is ready even during static
// initialisation.
std::string& AppFolderSlot() {
  static std::string name = DataFolders::default_app_folder;
  return name;
}

}  // namespace

void DataFolders::UseAppFolder(std::string name) {
  // The cast keeps UTF-8 bytes above 0x7F from turning negative where char is signed and passing
  // for control characters.
  const bool plain = !name.empty() && name.front() != '.' && std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
  });
  if (!plain) throw std::invalid_argument("\"" + name + "\" is no plain folder name for the app's data");
  AppFolderSlot() = std::move(name);
}

const std::string& DataFolders::AppFolder() { return AppFolderSlot(); }

fs::path DataFolders::PrivateData() {
  fs::path folder;
  if (const char* chosen = Variable(privateDataVariable)) {
    // The override is the whole path; the app folder's name is not appended.
    folder = chosen;
  } else if (const char* xdg = Variable("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    folder = fs::path(xdg) / AppFolder();
  } else if (const char* home = Variable("HOME")) {
    folder = fs::path(home) / ".local" / "share" / AppFolder();
  } else {
    folder = fs::current_path() / (AppFolder() + "-data");
    Log::Warning("No home folder is known; keeping the app's data in " + folder.string());
  }
  std::error_code error;
  fs::create_directories(folder, error);
  // A failure is only logged and the path is still returned, so callers cannot assume the folder
  // exists.
  if (error) Log::Error("Cannot create the data folder " + folder.string() + ": " + error.message());
  return folder;
}

fs::path DataFolders::Assets() {
  // Read on every call, ahead of the kept result, and not checked for existence.
  if (const char* chosen = Variable(assetVariable)) return chosen;
  // Looked up once: drawing asks for the folder for every sprite of every frame.
  static const fs::path found = AssetsFor(ExecutableFolder());
  return found;
}

fs::path DataFolders::AssetsFor(const fs::path& programFolder) {
  const fs::path besideProgram = programFolder / "assets";
  std::vector<fs::path> candidates{besideProgram, programFolder / VEXLO_INSTALLED_ASSETS_FROM_PROGRAM};
  if (IsWithin(programFolder, VEXLO_BUILD_DIR)) candidates.emplace_back(VEXLO_BUILD_ASSET_DIR);
  candidates.emplace_back(VEXLO_INSTALL_ASSET_DIR);
  for (const fs::path& candidate : candidates) {
    std::error_code error;
    // With the error_code overload, a candidate that cannot be examined counts as absent instead
    // of throwing.
    if (fs::is_directory(candidate, error)) return candidate.lexically_normal();
  }
  Log::Warning("No asset folder found; expected one at " + besideProgram.string());
  return besideProgram;
}

}  // namespace Engine
