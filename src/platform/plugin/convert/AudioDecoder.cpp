/*
 * Gives the converter and the player a simple face on FFmpeg decoding. The loader supplies the
 * module that opens a song, and the resulting SongDecoding does the work behind each call. Reading
 * moves the song forward, so ReadAll returns only what earlier reads have left.
 */
#include "platform/plugin/convert/AudioDecoder.h"

#include <utility>

#include "platform/core/io/Log.h"
#include "platform/plugin/convert/DecoderLoader.h"
#include "platform/plugin/decoding/DecodeError.h"
#include "platform/plugin/decoding/DecoderModule.h"

namespace Engine::Plugin {
namespace {

// Frames read at a time into a whole song.
constexpr std::size_t slice_frames = 4096;

}  // namespace

// A decoding failure while loading becomes a log line and false, so callers need no handler for
// it.
bool AudioDecoder::Prepare() {
  try {
    return DecoderLoader::Get().Prepare();
  } catch (const DecodeError& error) {
    Log::Error(error.what());
    return false;
  }
}

AudioDecoder::AudioDecoder(const std::string& path, std::int64_t maxFrames, HeadTags headTags)
    : decoding(DecoderLoader::Get().Open(path, maxFrames, headTags)) {}

AudioDecoder::~AudioDecoder() = default;

std::size_t AudioDecoder::Read(std::span<std::int16_t> samples) { return decoding->Read(samples); }

std::int64_t AudioDecoder::DeliveredFrames() const { return decoding->DeliveredFrames(); }

std::int64_t AudioDecoder::ExpectedFrames() const { return decoding->ExpectedFrames(); }

std::string_view AudioDecoder::CodecName() const { return decoding->CodecName(); }

std::string AudioDecoder::Tag(const std::string& name) const { return decoding->Tag(name); }

std::vector<std::int16_t> AudioDecoder::ReadAll() {
  std::vector<std::int16_t> samples;
  std::size_t filled = 0;
  for (;;) {
    // Room for one more slice is added before each read and the unused part is cut off at the end.
    // A song of 5,000 stereo frames fills 8,192 samples, then 10,000; the third read gives 0 and
    // the buffer shrinks from 18,192 to 10,000.
    samples.resize(filled + slice_frames * channel_count);
    const std::size_t frames = Read(std::span(samples).subspan(filled));
    filled += frames * channel_count;
    if (frames == 0) break;
  }
  samples.resize(filled);
  return samples;
}

std::vector<std::int16_t> AudioDecoder::DecodeAll(const std::string& path, std::int64_t maxFrames) {
  AudioDecoder decoder(path, maxFrames);
  return decoder.ReadAll();
}

}  // namespace Engine::Plugin
