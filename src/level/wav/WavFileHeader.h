#pragma once

#include <cstdint>
#include <string>

namespace Pelk::Vexlo {

// The canonical 44-byte header of a RIFF WAV file, field by field as it lies in the file.
// Identifiers hold their four bytes as read, one character per byte.
struct WavFileHeader {
  static constexpr int WAV_FILE_HEADER_SIZE = 44;
  static constexpr int WAV_CHUNKSIZE_EXCLUDE_DATA = 36;
  static constexpr int WAV_CHUNKSIZE_OFFSET = 4;
  static constexpr int WAV_SUB_CHUNKSIZE1_OFFSET = 16;
  static constexpr int WAV_SUB_CHUNKSIZE2_OFFSET = 40;

  std::string mChunkID = "RIFF";
  std::int32_t mChunkSize = 0;
  std::string mFormat = "WAVE";
  std::string mSubChunk1ID = "fmt ";
  std::int32_t mSubChunk1Size = 16;
  std::int16_t mAudioFormat = 1;
  std::int16_t mNumChannel = 1;
  std::int32_t mSampleRate = 8000;
  std::int32_t mByteRate = 0;
  std::int16_t mBlockAlign = 0;
  std::int16_t mBitsPerSample = 8;
  std::string mSubChunk2ID = "data";
  std::int32_t mSubChunk2Size = 0;

  WavFileHeader() = default;
  // A PCM header for the given format; the chunk sizes stay 0.
  WavFileHeader(std::int32_t sampleRateInHz, std::int32_t channels, std::int32_t bitsPerSample);
};

}  // namespace Pelk::Vexlo
