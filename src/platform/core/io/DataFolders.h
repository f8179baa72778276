#pragma once

#include <filesystem>

namespace Engine {

// Where the app keeps its own files and where it finds its read-only assets.
class DataFolders {
 public:
  // Environment variables that override the folders, for tests and portable installs.
  static constexpr const char* privateDataVariable = "VEXLO_DATA_DIR";
  static constexpr const char* assetVariable = "VEXLO_ASSET_DIR";

  // The app's private data folder: the override, else $XDG_DATA_HOME/vexlo (when absolute), else
  // ~/.local/share/vexlo. Created if missing.
  static std::filesystem::path PrivateData();

  // The read-only asset folder: the override, else the first that exists of "assets" beside the
  // executable, the build tree's asset folder and the install prefix's. With none of them present
  // the folder beside the executable is named and a warning logged.
  static std::filesystem::path Assets();
};

}  // namespace Engine
