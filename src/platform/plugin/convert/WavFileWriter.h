#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace Engine::Plugin {

// Writes the canonical samples (44,100 Hz, 16-bit, stereo) as a canonical WAV file: the 44-byte
// header ("RIFF", a 16-byte format chunk, then the data chunk), then the samples. The samples go to
// "<path>.part"; Commit() fills in the sizes and renames it to `path`, so the target appears whole or
// not at all. Dropped without Commit(), the part file is removed. Failures throw
// std::filesystem::filesystem_error naming the file; nothing of it is left behind then.
class WavFileWriter {
 public:
  static constexpr int sample_rate = 44100;
  static constexpr int channel_count = 2;
  static constexpr int bytes_per_frame = channel_count * 2;
  static constexpr int header_size = 44;
  // The header's sizes are 32-bit and read as signed: the RIFF size (36 + data) must stay below 2^31.
  static constexpr std::int64_t max_frames = (std::int64_t{0x7fffffff} - 36) / bytes_per_frame;

  explicit WavFileWriter(std::string path);
  ~WavFileWriter();
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  // Appends interleaved samples (left, right, ...); a frame count above max_frames in all throws.
  void Write(std::span<const std::int16_t> samples);
  void Commit();

  std::int64_t Frames() const { return frames; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  [[noreturn]] void Fail(const char* what, int error);
  void Abandon();

  std::string target;
  std::string part;
  std::unique_ptr<std::FILE, FileCloser> file;
  std::int64_t frames = 0;
};

}  // namespace Engine::Plugin
