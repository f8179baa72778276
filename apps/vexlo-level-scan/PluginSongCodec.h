#pragma once

#include "scan/SongCodec.h"

// The desktop plugin's decoder and content key behind the scan's codec, so a scanned song gets the
// samples and the cache name the game's own road gives it.
class PluginSongCodec : public Pelk::Vexlo::SongCodec {
 public:
  // False when FFmpeg lacks a decoder of a format the game takes.
  static bool Prepare();

  bool IsSong(const std::string& path) override;
  std::string ContentKey(const std::string& path) override;
  std::unique_ptr<Pelk::Vexlo::SongDecoder> Open(const std::string& path) override;
};
