#pragma once

#include <filesystem>

namespace Engine::Plugin {

// Where a player's songs usually are on this computer.
class UserFolders {
 public:
  // $HOME, else the account's home folder, else the root.
  static std::filesystem::path Home();
  // The XDG music folder (XDG_MUSIC_DIR in user-dirs.dirs under $XDG_CONFIG_HOME, else under
  // ~/.config), else ~/Music. A setting that names the home folder itself means "no music folder".
  static std::filesystem::path Music();
};

}  // namespace Engine::Plugin
