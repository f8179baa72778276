/*
 * Makes clips from paths, checking that the file exists but not decoding it.
 */
#include "platform/audio/AudioClip.h"

#include <system_error>

#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"

namespace Engine {

// The name is taken from the member because the parameter has been moved from by then; this relies
// on file being declared before name.
AudioClip::AudioClip(std::filesystem::path file) : file(std::move(file)), name(this->file.stem().string()) {}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  const std::filesystem::path file = path.is_absolute() ? path : DataFolders::Assets() / path;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    Log::Error("No sound file at " + file.string());
    return nullptr;
  }
  return std::make_shared<const AudioClip>(file);
}

}  // namespace Engine
