// Any bytes as a picked song: the plugin's decoder from its probe to the song's end, and the read of its tags.
// No input may crash either, make it size memory from a number no song has, pass its length limit or
// take long (the run's per-input time limit); a refusal is a DecodeError with a reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Require.h"
#include "ScratchDir.h"
#include "platform/plugin/convert/AudioDecoder.h"
#include "platform/plugin/decoding/DecodeError.h"

using Engine::Plugin::AudioDecoder;
using VexloFuzz::Require;

namespace {

// A few bytes of a lossless codec can claim hours of silence: a minute is plenty to learn from.
constexpr std::int64_t max_frames = std::int64_t{60} * AudioDecoder::sample_rate;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const VexloFuzz::ScratchDir dir;
  static const bool prepared = AudioDecoder::Prepare();
  Require(prepared, "FFmpeg has the decoders the game takes");
  const std::string song = dir.Write("song", std::span<const std::uint8_t>(data, size));
  std::vector<std::int16_t> block(4096 * AudioDecoder::channel_count);
  try {
    AudioDecoder decoder(song, max_frames);
    std::int64_t delivered = 0;
    while (const std::size_t frames = decoder.Read(block)) {
      Require(frames <= block.size() / AudioDecoder::channel_count, "whole frames within the block");
      delivered += static_cast<std::int64_t>(frames);
      Require(delivered == decoder.DeliveredFrames(), "the delivered count follows the frames handed out");
      Require(delivered <= max_frames, "the length limit holds");
    }
    Require(decoder.Read(block) == 0, "the end stays the end");
  } catch (const Engine::Plugin::DecodeError& error) {
    Require(!error.Reason().empty(), "a refusal has a reason");
  }
  // The song's tags are read with whatever tags lie at its head, which a decode leaves out.
  try {
    const AudioDecoder tags(song, max_frames, AudioDecoder::HeadTags::read);
    static_cast<void>(tags.Tag("title"));
  } catch (const Engine::Plugin::DecodeError& error) {
    Require(!error.Reason().empty(), "a refusal has a reason");
  }
  return 0;
}
