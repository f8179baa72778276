#include "level/wav/DecodedWavSource.h"

#include <algorithm>

#include "level/wav/WavFileHeader.h"

namespace Pelk::Vexlo {
namespace {

// Frames decoded at a time: a few tens of kilobytes, whatever the song's length.
constexpr std::size_t decode_frames = 4096;

void PutLittleEndian(std::uint32_t value, int width, std::vector<std::uint8_t>& into) {
  for (int i = 0; i < width; ++i) into.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(const std::string& text, std::vector<std::uint8_t>& into) {
  for (const char c : text) into.push_back(static_cast<std::uint8_t>(c));
}

// The header's fields in the order and widths WavFileReader reads them.
std::vector<std::uint8_t> HeaderBytes(const WavFileHeader& header) {
  std::vector<std::uint8_t> bytes;
  PutText(header.mChunkID, bytes);
  PutLittleEndian(static_cast<std::uint32_t>(header.mChunkSize), 4, bytes);
  PutText(header.mFormat, bytes);
  PutText(header.mSubChunk1ID, bytes);
  PutLittleEndian(static_cast<std::uint32_t>(header.mSubChunk1Size), 4, bytes);
  PutLittleEndian(static_cast<std::uint16_t>(header.mAudioFormat), 2, bytes);
  PutLittleEndian(static_cast<std::uint16_t>(header.mNumChannel), 2, bytes);
  PutLittleEndian(static_cast<std::uint32_t>(header.mSampleRate), 4, bytes);
  PutLittleEndian(static_cast<std::uint32_t>(header.mByteRate), 4, bytes);
  PutLittleEndian(static_cast<std::uint16_t>(header.mBlockAlign), 2, bytes);
  PutLittleEndian(static_cast<std::uint16_t>(header.mBitsPerSample), 2, bytes);
  PutText(header.mSubChunk2ID, bytes);
  PutLittleEndian(static_cast<std::uint32_t>(header.mSubChunk2Size), 4, bytes);
  return bytes;
}

}  // namespace

DecodedWavSource::DecodedWavSource(std::unique_ptr<SongDecoder> decoder)
    : decoder(std::move(decoder)), samples(decode_frames * SongDecoder::channel_count) {}

std::span<const std::uint8_t> DecodedWavSource::Next(std::size_t count) {
  block.clear();
  while (block.size() < count) {
    if (pendingStart == pending.size() && !Refill()) break;
    const std::size_t take = std::min(count - block.size(), pending.size() - pendingStart);
    block.insert(block.end(), pending.begin() + static_cast<std::ptrdiff_t>(pendingStart),
                 pending.begin() + static_cast<std::ptrdiff_t>(pendingStart + take));
    pendingStart += take;
  }
  return block;
}

bool DecodedWavSource::Refill() {
  pending.clear();
  pendingStart = 0;
  if (!headerGiven) {
    headerGiven = true;
    pending = HeaderBytes(WavFileHeader(SongDecoder::sample_rate, SongDecoder::channel_count, 16));
    return true;
  }
  const std::size_t frames = decoder->Read(samples);
  for (std::size_t i = 0; i < frames * SongDecoder::channel_count; ++i) {
    const auto sample = static_cast<std::uint16_t>(samples[i]);
    pending.push_back(static_cast<std::uint8_t>(sample));
    pending.push_back(static_cast<std::uint8_t>(sample >> 8));
  }
  return frames > 0;
}

}  // namespace Pelk::Vexlo
