/*
 * Works out the home folder from the environment or the account database, and the music folder
 * from the user's xdg-user-dirs settings. Music calls Home first, since the default settings path,
 * a "$HOME" value and the fallback all build on it. Nothing is cached, and no folder is checked to
 * exist.
 */
#include "platform/plugin/picker/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Plugin {
namespace {

constexpr std::string_view music_key = "XDG_MUSIC_DIR=";
constexpr std::string_view home_variable = "$HOME";

// The value of XDG_MUSIC_DIR as xdg-user-dirs writes it: "$HOME/Music" or an absolute path, in
// double quotes, with \ escaping the next character.
std::optional<std::filesystem::path> MusicSetting(const std::filesystem::path& file,
                                                  const std::filesystem::path& home) {
  std::ifstream in(file);
  std::string line;
  std::optional<std::filesystem::path> found;
  // Reads to the end, so the last valid setting wins; a file that cannot be opened yields no lines
  // and so no setting.
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, music_key.size(), music_key) != 0) continue;
    std::string_view value = std::string_view(line).substr(start + music_key.size());
    if (value.size() < 2 || value.front() != '"') continue;
    value.remove_prefix(1);
    std::string text;
    bool closed = false;
    for (std::size_t i = 0; i < value.size() && !closed; ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) {
        text += value[++i];
      } else if (value[i] == '"') {
        closed = true;
      } else {
        text += value[i];
      }
    }
    if (!closed) continue;
    if (std::string_view(text).starts_with(home_variable)) {
      const std::string rest = text.substr(home_variable.size());
      // "$HOMEWORK/a" is skipped: only "$HOME" alone or followed by a slash counts.
      if (!rest.empty() && rest.front() != '/') continue;
      // Joining an absolute path would replace home, so the leading slash goes first: "/Music" on
      // /home/me gives /home/me/Music.
      found = (home / std::filesystem::path(rest).relative_path()).lexically_normal();
    } else if (!text.empty() && text.front() == '/') {
      found = std::filesystem::path(text).lexically_normal();
    }
  }
  return found;
}

}  // namespace

std::filesystem::path UserFolders::Home() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && *account->pw_dir == '/')
    return account->pw_dir;
  return "/";
}

std::filesystem::path UserFolders::Music() {
  const std::filesystem::path home = Home();
  std::filesystem::path config = home / ".config";
  if (const char* variable = std::getenv("XDG_CONFIG_HOME"); variable && *variable == '/') config = variable;
  const auto setting = MusicSetting(config / "user-dirs.dirs", home);
  // Compared as paths, not text: "$HOME" becomes "/home/me/", which is still "." relative to
  // "/home/me".
  if (setting && setting->lexically_relative(home) != ".") return *setting;
  return home / "Music";
}

}  // namespace Engine::Plugin
