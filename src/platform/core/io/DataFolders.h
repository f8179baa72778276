#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Where the app keeps its own files and where it finds its read-only assets.
class DataFolders {
 public:
  // Environment variables that override the folders, for tests and portable installs.
  static constexpr const char* privateDataVariable = "VEXLO_DATA_DIR";
  static constexpr const char* assetVariable = "VEXLO_ASSET_DIR";

  static constexpr const char* default_app_folder = "vexlo";

  // The name of the app's own folder in the user's data folder, so two games share nothing. Set
  // once at start, before the first file is kept. std::invalid_argument for anything but a plain
  // folder name (empty, ".", "..", a slash, a leading dot or a control character).
  static void UseAppFolder(std::string name);
  static const std::string& AppFolder();

  // The app's private data folder: the override, else $XDG_DATA_HOME/<app folder> (when
  // absolute), else ~/.local/share/<app folder>. Created if missing.
  static std::filesystem::path PrivateData();

  // The read-only asset folder: the override, else AssetsFor the running executable's folder
  // (looked up on the first call, then kept).
  static std::filesystem::path Assets();

  // Where a program in `programFolder` finds its assets: the first that exists of "assets" beside
  // it, the installed asset folder relative to it (bin/../share/vexlo/assets, so a prefix works
  // wherever it is moved), the build tree's asset folder (only for a program inside the build
  // tree: an installed program never reads a build's files) and the configured install prefix's.
  // With none of them present the folder beside the program is named and a warning logged.
  static std::filesystem::path AssetsFor(const std::filesystem::path& programFolder);
};

}  // namespace Engine
