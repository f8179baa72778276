/*
 * Decides from a file's name and header whether its samples can be analysed without decoding. The
 * name is tested first, so other files are never opened; a failed open, reported or thrown, gives
 * the same false as an unsuitable header.
 */
#include "level/wav/AnalysisRoad.h"

#include <exception>
#include <filesystem>

#include "level/wav/WavFileReader.h"
#include "platform/core/io/Log.h"

namespace Pelk::Vexlo {

bool AnalysisRoad::AnalysedAsItIs(const std::string& path) {
  if (std::filesystem::path(path).extension() != ".wav") return false;
  // The reader logs the header it reads; the analysis logs it again, where it belongs.
  const Engine::ScopedThreadSink quiet([](Engine::LogLevel, std::string_view) {});
  WavFileReader reader;
  try {
    if (!reader.openFile(path)) return false;
  } catch (const std::exception&) {
    return false;
  }
  const WavFileHeader& header = *reader.getmWavFileHeader();
  const int blockAlign = header.mNumChannel * 2;
  // For 2 channels at 44100 Hz the block must be 4 bytes and the byte rate 176400. The product is
  // taken in 64 bits, so an absurd rate in a header cannot overflow it.
  return header.mChunkID == "RIFF" && header.mFormat == "WAVE" && header.mSubChunk1ID == "fmt " &&
         header.mSubChunk1Size == 16 && header.mAudioFormat == 1 && header.mBitsPerSample == 16 &&
         header.mNumChannel > 0 && header.mBlockAlign == blockAlign && header.mSampleRate > 0 &&
         std::int64_t{header.mByteRate} == std::int64_t{header.mSampleRate} * blockAlign &&
         header.mSubChunk2ID == "data";
}

}  // namespace Pelk::Vexlo
