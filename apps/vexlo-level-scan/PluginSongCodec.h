#pragma once

#include "scan/SongCodec.h"

// The desktop plugin's decoder and content key behind the scan's codec, so a scanned song gets the
// samples and the cache name the game's own road gives it. FFmpeg is readied on the first probe or
// decode, so a scan that finds every song cached never loads it; when it cannot be (a decoder of a
// format the game takes is missing) every probe and decode fails with that reason.
class PluginSongCodec : public Pelk::Vexlo::SongCodec {
 public:
  bool IsSong(const std::string& path) override;
  std::string ContentKey(const std::string& path) override;
  std::unique_ptr<Pelk::Vexlo::SongDecoder> Open(const std::string& path) override;
};
