#include "platform/plugin/ffmpeg/FfmpegDecoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/plugin/decoding/DecodeError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace Engine::Plugin {
namespace {

// FFmpeg reads the file through a buffer of this size.
constexpr int io_buffer_size = 64 * 1024;
constexpr std::size_t id3_header_size = 10;
// Frames are resampled in slices of about this many output frames, so a frame of any length at any
// sample rate needs a bounded buffer.
constexpr std::int64_t slice_frames = 4096;

thread_local std::string lastLogLine;

void KeepErrorLines(void* context, int level, const char* format, va_list arguments) {
  if (level > AV_LOG_ERROR) return;
  char text[512];
  int printPrefix = 0;
  va_list copy;
  va_copy(copy, arguments);
  av_log_format_line2(context, level, format, copy, text, sizeof text, &printPrefix);
  va_end(copy);
  std::string line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  if (line.empty()) return;
  const AVClass* owner = context ? *static_cast<const AVClass* const*>(context) : nullptr;
  lastLogLine = owner && owner->item_name ? std::string(owner->item_name(context)) + ": " + line : line;
}

void InstallLogHook() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_callback(KeepErrorLines);
    av_max_alloc(SongDecoding::max_ffmpeg_allocation);
  });
}

// "3 hours", "90 minutes", "1 second": a limit of `frames` in words.
std::string LengthText(std::int64_t frames) {
  const std::int64_t seconds = frames / SongDecoding::sample_rate;
  const auto count = [](std::int64_t n, const char* unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
  };
  if (seconds >= 3600 && seconds % 3600 == 0) return count(seconds / 3600, "hour");
  if (seconds >= 60 && seconds % 60 == 0) return count(seconds / 60, "minute");
  return count(seconds, "second");
}

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

int DenyOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

using Clock = std::chrono::steady_clock;
constexpr auto stall_limit =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(SongDecoding::stall_seconds));

}  // namespace

struct FfmpegDecoding::State {
  ~State() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    av_channel_layout_uninit(&resamplerLayout);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
    if (fd >= 0) ::close(fd);
  }

  [[noreturn]] void Fail(const std::string& reason, const std::string& why) const {
    throw DecodeError(reason, name + ": " + why);
  }
  // A failed FFmpeg call; a call ended by the stall limit says so instead.
  [[noreturn]] void Fail(const std::string& reason, const std::string& what, int code) const {
    if (stalled)
      Fail(DecodeError::damaged, "no audio came for " + std::to_string(int(SongDecoding::stall_seconds)) + " s");
    std::string why = what + ": " + ErrorText(code);
    if (!lastLogLine.empty()) why += " (" + lastLogLine + ")";
    Fail(reason, why);
  }
  // Refuses what no song is before anything is sized from it. Unknown values (0) pass here and are
  // checked on the decoded frames.
  void CheckFormat(int rate, int channels) const;

  // The stall limit: time spent in one call without a decoded frame. Renewed by each call and each
  // frame (a player may wait long between two reads), checked by every read of the file.
  void Renew() { deadline = Clock::now() + stall_limit; }
  bool Overdue() {
    if (Clock::now() > deadline) stalled = true;
    return stalled;
  }
  static int Interrupt(void* opaque) { return static_cast<State*>(opaque)->Overdue() ? 1 : 0; }

  // Where the ID3v2 tags at the head of the file end (0 without any).
  std::int64_t TagsEnd() const;

  static int ReadBytes(void* opaque, std::uint8_t* buffer, int size);
  static std::int64_t SeekBytes(void* opaque, std::int64_t offset, int whence);

  void Open(const std::string& path, HeadTags headTags);
  bool Refill();
  void SendPacket();
  void TakeFrame();
  void Resample(const std::uint8_t** input, int count);
  void FlushResampler();

  std::string name;
  std::int64_t maxFrames = 0;
  int fd = -1;
  // The bytes FFmpeg sees: the file behind `skipped` bytes of tags.
  std::int64_t skipped = 0;
  std::int64_t size = 0;
  std::int64_t position = 0;
  bool cutShort = false;
  Clock::time_point deadline;
  bool stalled = false;

  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int streamIndex = -1;

  SwrContext* resampler = nullptr;
  AVChannelLayout resamplerLayout{};
  int resamplerFormat = AV_SAMPLE_FMT_NONE;
  int resamplerRate = 0;

  bool frameHeld = false;
  int frameOffset = 0;
  bool inputEnded = false;
  bool decoderDrained = false;
  bool resamplerFlushed = false;
  int firstDecodeError = 0;
  std::vector<std::int16_t> pending;
  std::size_t pendingStart = 0;

  std::int64_t delivered = 0;
  std::int64_t expected = -1;
};

int FfmpegDecoding::State::ReadBytes(void* opaque, std::uint8_t* buffer, int size) {
  auto& state = *static_cast<State*>(opaque);
  if (state.Overdue()) return AVERROR_EXIT;
  ssize_t count;
  do count = ::read(state.fd, buffer, static_cast<std::size_t>(size));
  while (count < 0 && errno == EINTR);
  if (count < 0) return AVERROR(errno);
  if (count == 0) {
    if (state.position < state.size) state.cutShort = true;
    return AVERROR_EOF;
  }
  state.position += count;
  return static_cast<int>(count);
}

std::int64_t FfmpegDecoding::State::SeekBytes(void* opaque, std::int64_t offset, int whence) {
  auto& state = *static_cast<State*>(opaque);
  if (whence & AVSEEK_SIZE) return state.size;
  whence &= ~AVSEEK_FORCE;
  const off_t reached = ::lseek(state.fd, whence == SEEK_SET ? offset + state.skipped : offset, whence);
  if (reached < 0) return AVERROR(errno);
  if (reached < state.skipped) return AVERROR(EINVAL);
  state.position = reached - state.skipped;
  return state.position;
}

std::int64_t FfmpegDecoding::State::TagsEnd() const {
  std::int64_t end = 0;
  for (;;) {
    std::uint8_t header[id3_header_size];
    if (::pread(fd, header, sizeof header, end) != static_cast<ssize_t>(sizeof header)) return end;
    const bool tag = header[0] == 'I' && header[1] == 'D' && header[2] == '3' && header[3] != 0xFF &&
                     header[4] != 0xFF && (header[6] | header[7] | header[8] | header[9]) < 0x80;
    if (!tag) return end;
    // The size is "syncsafe": 7 bits a byte. A footer of 10 bytes follows when flagged.
    const std::int64_t length = std::int64_t{header[6]} << 21 | header[7] << 14 | header[8] << 7 | header[9];
    end += id3_header_size + length + ((header[5] & 0x10) != 0 ? id3_header_size : 0);
  }
}

void FfmpegDecoding::State::CheckFormat(int rate, int channels) const {
  if (rate != 0 && (rate < SongDecoding::min_sample_rate || rate > SongDecoding::max_sample_rate))
    Fail(DecodeError::unsupported, "a sample rate of " + std::to_string(rate) + " Hz, outside " +
                                       std::to_string(SongDecoding::min_sample_rate) + " to " +
                                       std::to_string(SongDecoding::max_sample_rate) + " Hz");
  if (channels < 0 || channels > SongDecoding::max_channels)
    Fail(DecodeError::unsupported,
         std::to_string(channels) + " channels, more than " + std::to_string(SongDecoding::max_channels));
}

void FfmpegDecoding::State::Open(const std::string& path, HeadTags headTags) {
  name = std::filesystem::path(path).filename().string();
  Renew();
  // Non-blocking, so a pipe or a device given as a song cannot hold the thread; it is refused below.
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    Fail(DecodeError::unreadable, "cannot open the file: " + std::error_code(errno, std::generic_category()).message());
  struct stat status {};
  if (::fstat(fd, &status) != 0)
    Fail(DecodeError::unreadable, "cannot open the file: " + std::error_code(errno, std::generic_category()).message());
  if (!S_ISREG(status.st_mode)) Fail(DecodeError::not_audio, "not a regular file");
  size = status.st_size;
  if (size == 0) Fail(DecodeError::not_audio, "the file is empty");
  // ID3v2 tags at the head hold no audio, only numbers FFmpeg's tag reader sizes buffers by (a few
  // kilobytes declaring a 1.2 GB compressed frame): FFmpeg is handed the file from behind them.
  skipped = headTags == HeadTags::skipped ? TagsEnd() : 0;
  if (skipped >= size) Fail(DecodeError::not_audio, "nothing but tags");
  if (::lseek(fd, skipped, SEEK_SET) != skipped)
    Fail(DecodeError::unreadable, "cannot read the file: " + std::error_code(errno, std::generic_category()).message());
  size -= skipped;

  auto* buffer = static_cast<std::uint8_t*>(av_malloc(io_buffer_size));
  if (buffer) io = avio_alloc_context(buffer, io_buffer_size, 0, this, ReadBytes, nullptr, SeekBytes);
  if (!io) {
    av_free(buffer);
    Fail(DecodeError::unreadable, "out of memory");
  }
  format = avformat_alloc_context();
  if (!format) Fail(DecodeError::unreadable, "out of memory");
  format->pb = io;
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->io_open = DenyOpen;
  format->interrupt_callback = AVIOInterruptCB{Interrupt, this};
  // An empty name leaves FFmpeg nothing but the content to recognise the format by.
  if (const int code = avformat_open_input(&format, "", nullptr, nullptr); code < 0)
    Fail(DecodeError::not_audio, "not a song FFmpeg reads", code);
  // The headers' numbers are checked before the stream probe opens a decoder sized by them.
  const auto checkStreams = [this] {
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      const AVCodecParameters& parameters = *format->streams[i]->codecpar;
      if (parameters.codec_type != AVMEDIA_TYPE_AUDIO) continue;
      CheckFormat(parameters.sample_rate, parameters.ch_layout.nb_channels);
      if (parameters.frame_size < 0 || parameters.frame_size > SongDecoding::max_frame_samples)
        Fail(DecodeError::unsupported, "frames of " + std::to_string(parameters.frame_size) + " samples");
      if (parameters.block_align < 0 || parameters.block_align > SongDecoding::max_packet_bytes)
        Fail(DecodeError::unsupported, "blocks of " + std::to_string(parameters.block_align) + " bytes");
    }
  };
  checkStreams();
  if (const int code = avformat_find_stream_info(format, nullptr); code < 0)
    Fail(DecodeError::not_audio, "cannot read the song", code);
  checkStreams();

  const AVCodec* decoder = nullptr;
  streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (streamIndex < 0) Fail(DecodeError::not_audio, "no audio to decode", streamIndex);
  for (unsigned i = 0; i < format->nb_streams; ++i)
    if (static_cast<int>(i) != streamIndex) format->streams[i]->discard = AVDISCARD_ALL;
  const AVStream* stream = format->streams[streamIndex];

  codec = avcodec_alloc_context3(decoder);
  packet = av_packet_alloc();
  frame = av_frame_alloc();
  if (!codec || !packet || !frame) Fail(DecodeError::unreadable, "out of memory");
  if (const int code = avcodec_parameters_to_context(codec, stream->codecpar); code < 0)
    Fail(DecodeError::unsupported, "cannot decode", code);
  // Without it the decoder cannot place the samples it must drop (encoder delay and padding).
  codec->pkt_timebase = stream->time_base;
  if (const int code = avcodec_open2(codec, decoder, nullptr); code < 0)
    Fail(DecodeError::unsupported, "cannot decode", code);

  // Only an estimate, for progress and space: the length limit counts the decoded samples.
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
    expected = av_rescale_q(stream->duration, stream->time_base, AVRational{1, SongDecoding::sample_rate});
  else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
    expected = av_rescale_q(format->duration, AVRational{1, AV_TIME_BASE}, AVRational{1, SongDecoding::sample_rate});
}

// Puts the next canonical samples into `pending`; false once the song has ended.
bool FfmpegDecoding::State::Refill() {
  pending.clear();
  pendingStart = 0;
  while (pending.empty()) {
    if (frameHeld && frameOffset < frame->nb_samples) {
      const int bytesPerSample = av_get_bytes_per_sample(static_cast<AVSampleFormat>(frame->format));
      const int channels = frame->ch_layout.nb_channels;
      const bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame->format));
      const int count = static_cast<int>(std::clamp<std::int64_t>(
          slice_frames * frame->sample_rate / SongDecoding::sample_rate, 1, frame->nb_samples - frameOffset));
      std::vector<const std::uint8_t*> input(planar ? channels : 1);
      for (std::size_t c = 0; c < input.size(); ++c)
        input[c] = frame->extended_data[c] + std::size_t(frameOffset) * bytesPerSample * (planar ? 1 : channels);
      Resample(input.data(), count);
      frameOffset += count;
      continue;
    }
    if (frameHeld) {
      av_frame_unref(frame);
      frameHeld = false;
    }
    if (decoderDrained) {
      if (resamplerFlushed) return false;
      FlushResampler();
      resamplerFlushed = true;
      continue;
    }
    const int code = avcodec_receive_frame(codec, frame);
    if (code == 0) {
      TakeFrame();
    } else if (code == AVERROR_EOF) {
      decoderDrained = true;
    } else if (code == AVERROR(EAGAIN)) {
      SendPacket();
    } else {
      Fail(DecodeError::damaged, "cannot decode", code);
    }
  }
  return true;
}

void FfmpegDecoding::State::SendPacket() {
  // The decoder asks for more after its flush only if it misbehaves: take that as the end.
  if (inputEnded) {
    decoderDrained = true;
    return;
  }
  for (;;) {
    const int code = av_read_frame(format, packet);
    if (cutShort) Fail(DecodeError::unreadable, "the file was cut short while it was read");
    if (stalled) Fail(DecodeError::damaged, "cannot read the song", code);
    if (code < 0) {
      if (code != AVERROR_EOF && !resampler) Fail(DecodeError::damaged, "cannot read the song", code);
      inputEnded = true;
      avcodec_send_packet(codec, nullptr);
      return;
    }
    if (packet->stream_index != streamIndex) {
      av_packet_unref(packet);
      continue;
    }
    if (packet->size > SongDecoding::max_packet_bytes)
      Fail(DecodeError::unsupported, "a packet of " + std::to_string(packet->size) + " bytes");
    const int sent = avcodec_send_packet(codec, packet);
    av_packet_unref(packet);
    if (sent == 0) return;
    // A damaged packet is skipped, as FFmpeg's command line does; the song fails only when nothing
    // of it decodes.
    if (firstDecodeError == 0) firstDecodeError = sent;
  }
}

void FfmpegDecoding::State::TakeFrame() {
  if (frame->sample_rate <= 0 || frame->ch_layout.nb_channels <= 0) Fail(DecodeError::damaged, "no audio format");
  CheckFormat(frame->sample_rate, frame->ch_layout.nb_channels);
  if (frame->nb_samples > SongDecoding::max_frame_samples)
    Fail(DecodeError::unsupported, "a frame of " + std::to_string(frame->nb_samples) + " samples");
  Renew();
  if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    const int channels = frame->ch_layout.nb_channels;
    av_channel_layout_uninit(&frame->ch_layout);
    av_channel_layout_default(&frame->ch_layout, channels);
  }
  frameHeld = true;
  frameOffset = 0;
  if (resampler && frame->format == resamplerFormat && frame->sample_rate == resamplerRate &&
      av_channel_layout_compare(&frame->ch_layout, &resamplerLayout) == 0)
    return;
  // A stream whose format changes midway (chained files) gets a fresh resampler; the old one's tail
  // comes first.
  if (resampler) FlushResampler();
  swr_free(&resampler);
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  int code = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, SongDecoding::sample_rate, &frame->ch_layout,
                                 static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
  // Channels in no layout FFmpeg knows (more than 24, no channel mask) have no downmix of its own:
  // the even ones go left, the odd ones right, each side at the same loudness.
  if (code >= 0 && frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC && frame->ch_layout.nb_channels > 1) {
    const int channels = frame->ch_layout.nb_channels;
    std::vector<double> matrix(std::size_t(SongDecoding::channel_count) * channels, 0.0);
    for (int c = 0; c < channels; ++c) matrix[std::size_t(c % 2) * channels + c] = 1.0 / ((channels + 1 - c % 2) / 2);
    code = swr_set_matrix(resampler, matrix.data(), channels);
  }
  if (code >= 0) code = swr_init(resampler);
  if (code < 0) Fail(DecodeError::unsupported, "cannot convert the samples", code);
  av_channel_layout_uninit(&resamplerLayout);
  av_channel_layout_copy(&resamplerLayout, &frame->ch_layout);
  resamplerFormat = frame->format;
  resamplerRate = frame->sample_rate;
}

void FfmpegDecoding::State::Resample(const std::uint8_t** input, int count) {
  const int room = swr_get_out_samples(resampler, count);
  if (room < 0) Fail(DecodeError::unsupported, "cannot convert the samples", room);
  const std::size_t start = pending.size();
  pending.resize(start + std::size_t(room) * SongDecoding::channel_count);
  std::uint8_t* output[] = {reinterpret_cast<std::uint8_t*>(pending.data() + start)};
  const int made = swr_convert(resampler, output, room, input, count);
  if (made < 0) Fail(DecodeError::unsupported, "cannot convert the samples", made);
  pending.resize(start + std::size_t(made) * SongDecoding::channel_count);
}

void FfmpegDecoding::State::FlushResampler() {
  if (resampler) Resample(nullptr, 0);
}

bool FfmpegDecoding::Prepare() {
  InstallLogHook();
  for (const AVCodecID id : {AV_CODEC_ID_MP3, AV_CODEC_ID_VORBIS, AV_CODEC_ID_OPUS, AV_CODEC_ID_FLAC, AV_CODEC_ID_AAC,
                             AV_CODEC_ID_PCM_S16LE})
    if (!avcodec_find_decoder(id)) return false;
  return true;
}

FfmpegDecoding::FfmpegDecoding(const std::string& path, std::int64_t maxFrames, HeadTags headTags)
    : state(std::make_unique<State>()) {
  InstallLogHook();
  lastLogLine.clear();
  state->maxFrames = maxFrames;
  state->Open(path, headTags);
}

FfmpegDecoding::~FfmpegDecoding() = default;

std::size_t FfmpegDecoding::Read(std::span<std::int16_t> samples) {
  State& s = *state;
  s.Renew();
  const std::size_t wanted = samples.size() / SongDecoding::channel_count * SongDecoding::channel_count;
  std::size_t written = 0;
  while (written < wanted) {
    if (s.pendingStart == s.pending.size() && !s.Refill()) break;
    const std::size_t count = std::min(wanted - written, s.pending.size() - s.pendingStart);
    std::copy_n(s.pending.begin() + static_cast<std::ptrdiff_t>(s.pendingStart), count, samples.begin() + written);
    s.pendingStart += count;
    written += count;
  }
  const auto frames = static_cast<std::int64_t>(written / SongDecoding::channel_count);
  s.delivered += frames;
  if (s.delivered > s.maxFrames) {
    const std::string limit = "longer than " + LengthText(s.maxFrames);
    s.Fail(limit, limit);
  }
  if (wanted > 0 && frames == 0 && s.delivered == 0) {
    if (s.firstDecodeError != 0) s.Fail(DecodeError::not_audio, "no audio decoded", s.firstDecodeError);
    s.Fail(DecodeError::not_audio, "no audio in the file");
  }
  return static_cast<std::size_t>(frames);
}

std::int64_t FfmpegDecoding::DeliveredFrames() const { return state->delivered; }

std::int64_t FfmpegDecoding::ExpectedFrames() const { return state->expected; }

std::string_view FfmpegDecoding::CodecName() const { return avcodec_get_name(state->codec->codec_id); }

std::string FfmpegDecoding::Tag(const std::string& name) const {
  for (const AVDictionary* metadata : {state->format->metadata, state->format->streams[state->streamIndex]->metadata}) {
    const AVDictionaryEntry* entry = av_dict_get(metadata, name.c_str(), nullptr, 0);
    if (entry && entry->value && *entry->value) return entry->value;
  }
  return {};
}

}  // namespace Engine::Plugin
