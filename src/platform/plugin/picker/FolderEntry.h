#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine::Plugin {

// One line of the song browser: the way up, a folder, or a file whose content FFmpeg reads as audio.
struct FolderEntry {
  enum class Kind { Parent, Folder, Song };

  Kind kind = Kind::Folder;
  // The file name as the file system has it (any bytes but "/"); shown only through a safe copy.
  std::string name;
  std::filesystem::path path;
  // For songs: the length in canonical frames as the container tells it (-1 when it does not), and
  // FFmpeg's name of the codec.
  std::int64_t frames = -1;
  std::string format;
};

}  // namespace Engine::Plugin
