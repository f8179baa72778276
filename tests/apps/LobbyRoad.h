#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/plugin/convert/Converter.h"

namespace VexloTest {

// A level analysis as a test compares it: the level's bits (empty when there is no level) and the
// analysis's log lines.
struct LevelAnalysis {
  std::vector<std::uint32_t> levelBits;
  std::vector<std::string> log;
};

// The analysis of a WAV file by the level builder.
LevelAnalysis AnalyseWavFile(const std::string& wav);

// The level the lobby's road builds for a picked song: a file AnalysisRoad takes as it is is
// analysed so, anything else converted by `converter` first (a loaded one) and the converted file
// analysed and deleted.
LevelAnalysis LobbyRoad(const std::string& song, Engine::Plugin::Converter& converter);

// The bits of a level file's slots as the level builder's result would hold them.
std::vector<std::uint32_t> LevelFileBits(const std::string& path);

}  // namespace VexloTest
