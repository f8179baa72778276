#include "PluginSongCodec.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/plugin/convert/AudioDecoder.h"
#include "platform/plugin/convert/ContentKey.h"
#include "platform/plugin/convert/Converter.h"
#include "platform/plugin/decoding/DecodeError.h"

namespace {

using Engine::Plugin::AudioDecoder;

static_assert(AudioDecoder::sample_rate == Pelk::Vexlo::SongDecoder::sample_rate);
static_assert(AudioDecoder::channel_count == Pelk::Vexlo::SongDecoder::channel_count);

class PluginDecoder : public Pelk::Vexlo::SongDecoder {
 public:
  // The converter's limit, so a song the game would refuse is refused here too.
  explicit PluginDecoder(const std::string& path) : decoder(path, Engine::Plugin::Converter::max_song_frames) {}

  std::size_t Read(std::span<std::int16_t> samples) override { return decoder.Read(samples); }

 private:
  AudioDecoder decoder;
};

// A file that cannot be read is a failure to report (naming the file), not a file that is no song.
void CheckReadable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    throw std::system_error(errno, std::generic_category(),
                            std::filesystem::path(path).filename().string() + ": cannot open the file");
  }
  ::close(fd);
}

void CheckDecoder() {
  static const bool ready = AudioDecoder::Prepare();
  if (!ready) throw std::runtime_error("FFmpeg lacks a decoder of a format the game takes");
}

}  // namespace

bool PluginSongCodec::IsSong(const std::string& path) {
  CheckReadable(path);
  CheckDecoder();
  try {
    // No length limit here: a song too long for the game is found, then fails with the reason.
    const AudioDecoder probe(path, std::numeric_limits<std::int64_t>::max());
    return true;
  } catch (const Engine::Plugin::DecodeError& error) {
    // Audio in a form no song has is found, and then fails with the reason.
    return error.Reason() == Engine::Plugin::DecodeError::unsupported;
  }
}

std::string PluginSongCodec::ContentKey(const std::string& path) {
  CheckReadable(path);
  return Engine::Plugin::ContentKey::OfFile(path);
}

std::unique_ptr<Pelk::Vexlo::SongDecoder> PluginSongCodec::Open(const std::string& path) {
  CheckDecoder();
  return std::make_unique<PluginDecoder>(path);
}
