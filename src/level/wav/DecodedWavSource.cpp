/*
 * Presents a decoded song as the byte stream of a 16-bit PCM WAV file, header first, in blocks of
 * whatever size the caller asks for. Next fills each block from the bytes left over in pending,
 * then from fresh decodes, and leaves in pending what does not fit. The song is thus never held
 * whole in memory.
 */
#include "level/wav/DecodedWavSource.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "level/wav/WavFileHeader.h"

namespace Pelk::Vexlo {
namespace {

// Frames decoded at a time: a few tens of kilobytes, whatever the song's length.
constexpr std::size_t decode_frames = 4096;

// Lowest byte first: 0x1234 at width 2 goes in as 34, 12.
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

// The result views block, which the next call overwrites, so callers must use or copy it before
// then. It is shorter than count only when the decoder has run out.
std::span<const std::uint8_t> DecodedWavSource::Next(std::size_t count) {
  block.resize(count);
  std::size_t filled = Take(block.data(), count);
  // The header goes through pending like any leftover, so a first call too small for it gets its
  // start and later calls the rest.
  if (!headerGiven) {
    headerGiven = true;
    pending = HeaderBytes(WavFileHeader(SongDecoder::sample_rate, SongDecoder::channel_count, 16));
    pendingStart = 0;
    filled += Take(block.data() + filled, count - filled);
  }
  // Room left here means Take has emptied pending, so the loop may overwrite it without losing
  // bytes.
  while (filled < count) {
    const std::size_t frames = decoder->Read(samples);
    if (frames == 0) break;
    const std::size_t bytes = frames * SongDecoder::channel_count * 2;
    // With 16384 bytes decoded and room for 10000, 10000 go straight to the block and 6384 to
    // pending.
    const std::size_t direct = std::min(bytes, count - filled);
    PutSamples(0, direct, block.data() + filled);
    filled += direct;
    // What the block has no room for waits for the next call.
    pending.resize(bytes - direct);
    PutSamples(direct, bytes - direct, pending.data());
    pendingStart = 0;
  }
  return std::span(block).first(filled);
}

std::size_t DecodedWavSource::Take(std::uint8_t* into, std::size_t count) {
  const std::size_t take = std::min(count, pending.size() - pendingStart);
  // Returning early also keeps a null data() of an empty vector away from memcpy.
  if (take == 0) return 0;
  std::memcpy(into, pending.data() + pendingStart, take);
  pendingStart += take;
  return take;
}

void DecodedWavSource::PutSamples(std::size_t firstByte, std::size_t count, std::uint8_t* into) const {
  // The machines the game runs on (x86-64, ARM) keep 16-bit samples as their WAV bytes.
  static_assert(std::endian::native == std::endian::little);
  // Offsets are in bytes, not samples, so a block of odd length may split a sample and the next
  // one continues with its second byte.
  if (count > 0) std::memcpy(into, reinterpret_cast<const std::uint8_t*>(samples.data()) + firstByte, count);
}

}  // namespace Pelk::Vexlo
