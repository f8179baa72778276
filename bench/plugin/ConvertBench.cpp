// Converting three-minute songs against FFmpeg's command line on the same files, and the content key
// of a 30 MB file from the page cache. The songs are made at start-up with the ffmpeg command line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "SongFixture.h"
#include "platform/plugin/convert/ContentKey.h"
#include "platform/plugin/convert/ConvertResult.h"
#include "platform/plugin/convert/Converter.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::Plugin::ConvertResult;

constexpr double song_seconds = 180.0;
// Decimal megabytes: 30,000,000 bytes.
constexpr std::size_t key_file_bytes = 30 * 1000 * 1000;

// The scratch folder with the songs, removed when the benchmark ends.
class Songs {
 public:
  // Both compressed songs are encoded from the same WAV, so they hold the same music. Without them
  // there is nothing to measure, so a failed encode ends the process.
  Songs() {
    VexloTest::WriteWav(File("song.wav"), 44100, 2, VexloTest::TestSong(44100, 2, song_seconds));
    if (!VexloTest::EncodeWithFfmpeg(File("song.wav"), File("song.ogg"), {"-c:a", "libvorbis", "-q:a", "5"}) ||
        !VexloTest::EncodeWithFfmpeg(File("song.wav"), File("song.mp3"), {"-c:a", "libmp3lame", "-b:a", "192k"}))
      std::abort();
    std::vector<std::uint8_t> bytes(key_file_bytes);
    std::uint64_t state = 0x9e3779b97f4a7c15;
    // The fixed seed gives the same bytes in every run, and the unsigned product is meant to wrap
    // at 64 bits. The top byte is taken because the low bits of such a generator repeat quickly;
    // the lowest one just alternates.
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>((state = state * 6364136223846793005u + 1) >> 56);
    VexloTest::WriteFileBytes(File("key.bin"), bytes);
  }
  std::string File(const std::string& name) const { return folder.File(name); }

 private:
  VexloTest::ScratchFolder folder{"vexlo-bench-convert"};
};

const Songs& TheSongs() {
  // Built on the first call and shared by the benchmarks after it. Callers fetch their paths
  // before their timed loop, which keeps the encoding out of the figures.
  static const Songs songs;
  return songs;
}

void Convert(benchmark::State& state, const char* name) {
  const std::string song = TheSongs().File(name);
  Engine::Plugin::Converter converter(TheSongs().File("converted"));
  converter.Load();
  for (auto _ : state) {
    const auto result = converter.ConvertToWav(song);
    // The conversion finishes elsewhere while this thread polls, so a figure can include about one
    // 100 microsecond sleep beyond the real end.
    while (result->GetResult() == ConvertResult::result_processing)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (result->GetResult() != ConvertResult::result_succeed)
      return state.SkipWithError(result->GetFailureMsg().c_str());
    // Repetitions share the converted folder, so the output is removed before the next one asks
    // for the same song.
    fs::remove(result->GetPath());
  }
}

void FfmpegCommandLine(benchmark::State& state, const char* name) {
  const std::string song = TheSongs().File(name);
  const std::string wav = TheSongs().File("ffmpeg.wav");
  for (auto _ : state) {
    // Starting the process is part of the time. The -nostdin option keeps ffmpeg from reading the
    // terminal, and -y lets it overwrite without asking.
    if (VexloTest::RunTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", song, "-ar", "44100", "-ac", "2",
                            "-c:a", "pcm_s16le", wav}) != 0)
      return state.SkipWithError("ffmpeg failed");
    fs::remove(wav);
  }
}

void ContentKeyOfFile(benchmark::State& state) {
  const std::string file = TheSongs().File("key.bin");
  benchmark::DoNotOptimize(Engine::Plugin::ContentKey::OfFile(file));  // into the page cache
  for (auto _ : state) benchmark::DoNotOptimize(Engine::Plugin::ContentKey::OfFile(file));
  // Ten iterations count as 300,000,000 bytes, from which the library reports a rate.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * key_file_bytes));
}

// Each run converts the whole song once; the median of several runs is the figure to compare.
#define VEXLO_SONG_BENCH(function, label, file) \
  BENCHMARK_CAPTURE(function, label, file)      \
      ->Iterations(1)                           \
      ->Repetitions(7)                          \
      ->ReportAggregatesOnly(true)              \
      ->UseRealTime()                           \
      ->Unit(benchmark::kMillisecond)

// Wall time is needed for these four, as the waiting thread's own processor time would miss work
// done in a child process or another thread.
VEXLO_SONG_BENCH(Convert, ogg, "song.ogg");
VEXLO_SONG_BENCH(FfmpegCommandLine, ogg, "song.ogg");
VEXLO_SONG_BENCH(Convert, mp3, "song.mp3");
VEXLO_SONG_BENCH(FfmpegCommandLine, mp3, "song.mp3");
// The library picks the iteration count here, and without UseRealTime the byte rate rests on
// processor time.
BENCHMARK(ContentKeyOfFile)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
