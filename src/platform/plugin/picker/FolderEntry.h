#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine::Plugin {

// One line of the song browser: the way up, a folder, a file whose content FFmpeg reads as audio, or
// a file it does not (shown, so that a folder of other files does not look empty, but never picked).
struct FolderEntry {
  enum class Kind { Parent, Folder, Song, NotSong };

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
