#pragma once

#include <string>

namespace Pelk::Vexlo {

// Which road a song takes to its level: analysed as the file it is, or decoded into the canonical
// samples first. The one answer for the lobby and the level scan, so that both cache the same level
// for the same file.
class AnalysisRoad {
 public:
  // True only for a file named with exactly ".wav" (an upper-case ".WAV" is converted, as any other
  // name is) whose header is the WAV reader's fully supported layout: "RIFF", "WAVE", a 16-byte
  // "fmt " chunk of 16-bit PCM whose block size and byte rate match its channels and sample rate,
  // then the "data" chunk. Read as 16-bit PCM, any other WAV (8-, 24-, 32-bit, float, a LIST chunk
  // before the data, a longer format chunk) or a song of another format named ".wav" gives a wrong
  // level or none. A file that cannot be read is left to the decoder, which says why.
  static bool AnalysedAsItIs(const std::string& path);
};

}  // namespace Pelk::Vexlo
