#pragma once

#include <memory>
#include <string>

#include "level/wav/SongDecoder.h"

namespace Pelk::Vexlo {

// What a level scan asks of the platform: which files are songs, the name of a song's level cache,
// and its samples. Called from several threads at once; each call stands alone. Failures throw an
// exception whose message names the file and says why.
class SongCodec {
 public:
  virtual ~SongCodec() = default;

  // True when the file's content is audio the decoder reads, whatever its name; false for any other
  // file that can be read. Throws when the file cannot be read.
  virtual bool IsSong(const std::string& path) = 0;
  // The file's content key, the name of a song's level cache: the same as the game's for the same file.
  virtual std::string ContentKey(const std::string& path) = 0;
  virtual std::unique_ptr<SongDecoder> Open(const std::string& path) = 0;
};

}  // namespace Pelk::Vexlo
