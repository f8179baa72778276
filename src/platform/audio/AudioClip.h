#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// A sound file the audio backend can play. The clip names its file; decoding is the backend's.
class AudioClip {
 public:
  explicit AudioClip(std::filesystem::path file);

  // A clip from a file of the asset folder (an absolute path is taken as it is); nullptr, with a
  // log line, when there is no such file.
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path);

  // The file name without its extension ("hit_2").
  const std::string& Name() const { return name; }
  const std::filesystem::path& File() const { return file; }

 private:
  std::filesystem::path file;
  std::string name;
};

}  // namespace Engine
