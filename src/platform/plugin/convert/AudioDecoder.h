#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/plugin/decoding/SongDecoding.h"

namespace Engine::Plugin {

// Decodes an audio file of any format FFmpeg reads, recognised by its content (never by its name),
// into the canonical samples: 44,100 Hz, 16-bit, stereo, interleaved. The file is opened by the
// decoder and handed to FFmpeg as bytes only, so a path is never taken for a URL or a protocol, and
// nothing the file names (playlists, references) is opened. Every failure throws DecodeError.
// One decoder belongs to one thread at a time; decoders on different threads are independent.
// FFmpeg is loaded with the first decoder or Prepare (see DecoderLoader); a failure to load it
// throws DecodeError from the constructor.
//
// What no song is, is refused before FFmpeg sizes anything from it: a sample rate outside 8 to
// 384 kHz, more than 32 channels, a frame or a packet beyond the bounds below. A decoder that gives
// no new audio for `stall_seconds` (while it opens, or between two frames) fails, so no input holds
// a thread for long beyond the decode of what it really holds.
class AudioDecoder {
 public:
  // The canonical format and the bounds (see SongDecoding).
  static constexpr int sample_rate = SongDecoding::sample_rate;
  static constexpr int channel_count = SongDecoding::channel_count;
  static constexpr int min_sample_rate = SongDecoding::min_sample_rate;
  static constexpr int max_sample_rate = SongDecoding::max_sample_rate;
  static constexpr int max_channels = SongDecoding::max_channels;
  static constexpr int max_frame_samples = SongDecoding::max_frame_samples;
  static constexpr int max_packet_bytes = SongDecoding::max_packet_bytes;
  static constexpr double stall_seconds = SongDecoding::stall_seconds;
  static constexpr std::size_t max_ffmpeg_allocation = SongDecoding::max_ffmpeg_allocation;
  using HeadTags = SongDecoding::HeadTags;

  // Loads FFmpeg and readies it for decoding on any thread: its log lines no longer reach the
  // console but feed the failure messages of the thread that caused them. False (logged) when it
  // cannot be loaded or a decoder of the formats the game takes (MP3, Vorbis, Opus, FLAC, AAC, PCM)
  // is missing.
  static bool Prepare();

  // Opens `path` and finds its audio. A song longer than `maxFrames` canonical frames is refused by
  // Read as soon as its decoded samples pass the limit, whatever length the container claims.
  AudioDecoder(const std::string& path, std::int64_t maxFrames, HeadTags headTags = HeadTags::skipped);
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;

  // Fills `samples` with the next whole frames and returns how many; 0 once the song has ended.
  // Damage after the first audio ends the song there, as FFmpeg's command line does; a file that
  // shrinks while it is read, or yields no audio at all, fails.
  std::size_t Read(std::span<std::int16_t> samples);

  // Frames handed out so far: the song's position, whatever the timestamps say.
  std::int64_t DeliveredFrames() const;
  // The song's length in canonical frames as the container tells it, or -1 when it does not.
  std::int64_t ExpectedFrames() const;
  // FFmpeg's name of the song's codec ("mp3", "flac", "pcm_s16le").
  std::string_view CodecName() const;
  // The song's tag of that name ("title", "artist") in any letter case, from the file's metadata
  // or else its audio stream's (where Ogg keeps its comments); empty when there is none.
  std::string Tag(const std::string& name) const;

  // The rest of the song in memory.
  std::vector<std::int16_t> ReadAll();
  // The whole song in memory.
  static std::vector<std::int16_t> DecodeAll(const std::string& path, std::int64_t maxFrames);

 private:
  std::unique_ptr<SongDecoding> decoding;
};

}  // namespace Engine::Plugin
