#include "SongFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

// POSIX leaves this declaration to the program; RunTool passes it on so the child inherits the
// environment.
extern char** environ;

namespace VexloTest {

int RunTool(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow from arguments, which must hold at least the program name and stay
  // unchanged until the spawn.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With an empty standard input, a tool that asks a question reads end of file instead of waiting
  // on the terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::int16_t> TestSong(int sampleRate, int channels, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * sampleRate);
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
  const double beatPeriod = 0.25;
  // A fixed seed gives the same samples on each run.
  std::uint32_t noise = 12345;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double sinceBeat = std::fmod(t, beatPeriod);
    noise = noise * 1664525u + 1013904223u;
    // The noise lies in -0.5 to 0.5 and fades to about 5% within 0.05 s of the beat.
    const double click = std::exp(-sinceBeat * 60.0) * (static_cast<double>(noise >> 8) / (1 << 24) - 0.5);
    for (int c = 0; c < channels; ++c) {
      const double tone = 0.25 * std::sin(2 * std::numbers::pi * (330.0 + 110.0 * c) * t) +
                          0.1 * std::sin(2 * std::numbers::pi * 1250.0 * t + c);
      // The peak is at most 12000 * (0.35 + 0.4) = 9000, so the cast cannot overflow.
      samples[i * channels + c] = static_cast<std::int16_t>(std::lround(12000.0 * (tone + 0.8 * click)));
    }
  }
  return samples;
}

void WriteWav(const std::string& path, int sampleRate, int channels, const std::vector<std::int16_t>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> bytes;
  auto put = [&bytes](std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
  tag("RIFF");
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(sampleRate), 4);
  put(static_cast<std::uint32_t>(sampleRate) * static_cast<std::uint32_t>(channels) * 2, 4);
  put(static_cast<std::uint32_t>(channels * 2), 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  for (const std::int16_t sample : samples) put(static_cast<std::uint16_t>(sample), 2);
  WriteFileBytes(path, bytes);
}

std::vector<std::uint8_t> Id3Bomb() {
  // FFmpeg takes an uncompressed length of up to 32,768 times the frame's: a 40,000-byte frame may
  // claim 1.2 GB.
  constexpr std::uint32_t tag_bytes = 40000;
  constexpr std::uint32_t frame_bytes = tag_bytes - 10;
  constexpr std::uint32_t uncompressed = 0x48000000;
  std::vector<std::uint8_t> tag = {'I', 'D', '3', 3, 0, 0};
  for (const int shift : {21, 14, 7, 0}) tag.push_back(static_cast<std::uint8_t>((tag_bytes >> shift) & 0x7f));
  const auto put32 = [&tag](std::uint32_t value) {
    for (const int shift : {24, 16, 8, 0}) tag.push_back(static_cast<std::uint8_t>(value >> shift));
  };
  // The frame: "TIT2", its length, its flags (compressed, its uncompressed length given), that length.
  tag.insert(tag.end(), {'T', 'I', 'T', '2'});
  put32(frame_bytes);
  tag.insert(tag.end(), {0, 0x09});
  put32(uncompressed);
  tag.push_back(0x78);  // a zlib stream's start, then nothing it can inflate
  tag.resize(10 + tag_bytes, 0x5a);
  return tag;
}

bool EncodeWithFfmpeg(const std::string& source, const std::string& target, const std::vector<std::string>& options) {
  std::vector<std::string> arguments{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", source};
  // Options after the input apply to the output.
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back(target);
  return RunTool(arguments) == 0;
}

void SetFlacLength(std::vector<std::uint8_t>& flac, std::uint64_t samples) {
  // "fLaC", the first block's header, then STREAMINFO, whose 36-bit sample count starts in the low
  // half of its byte 13.
  constexpr std::size_t count_at = 4 + 4 + 13;
  // The high half of this byte belongs to another field and is kept.
  flac[count_at] = static_cast<std::uint8_t>((flac[count_at] & 0xf0) | ((samples >> 32) & 0x0f));
  // The low 32 bits follow, highest byte first: 88200 becomes 00 01 58 88. The vector must reach
  // index 25.
  for (int i = 0; i < 4; ++i) flac[count_at + 1 + i] = static_cast<std::uint8_t>(samples >> (24 - 8 * i));
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  // A file that does not open yields an empty vector.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace VexloTest
