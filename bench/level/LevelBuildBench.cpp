// The level build against the floor of its job: reading the song's bytes.
// Songs are the demo groove at 44,100 Hz, 16-bit stereo, made once into the temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DemoSong.h"
#include "WavWriter.h"
#include "level/analysis/LevelBuilder.h"
#include "level/wav/WavFileSource.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/RoutineDriver.h"

namespace {

std::string SongPath(int minutes) {
  const auto folder = std::filesystem::temp_directory_path() / "vexlo-bench";
  std::filesystem::create_directories(folder);
  const auto path = folder / ("demo-" + std::to_string(minutes) + "min.wav");
  const auto expectedBytes = 44u + static_cast<std::uintmax_t>(minutes) * 60u * 44100u * 4u;
  std::error_code error;
  if (std::filesystem::file_size(path, error) != expectedBytes) {
    const auto samples = VexloTools::SynthesizeDemoSong(minutes * 60.0);
    VexloTools::WriteWav16(path.string(), VexloTools::demo_sample_rate, VexloTools::demo_channels, samples);
  }
  return path.string();
}

// The physical floor: every byte of the file into a buffer, in the builder's block size.
std::size_t ReadAllBytes(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::vector<unsigned char> block(22050);
  std::size_t total = 0;
  for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
    total += got;
    benchmark::DoNotOptimize(block.data());
  }
  std::fclose(file);
  return total;
}

using Work = Pelk::Vexlo::LevelBuilder::Work;

int BuildLevel(const std::string& path, int threads, Work work = Work::level_and_onsets) {
  Pelk::Vexlo::LevelBuilder builder(threads);
  Engine::RoutineDriver driver(builder.Build(std::make_unique<Pelk::Vexlo::WavFileSource>(path), work, {}));
  driver.RunToEnd();
  const auto level = builder.GetResult();
  return level ? level->total : 0;
}

template <typename Work>
double MeanSeconds(Work work, int runs) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void ReadBytes(benchmark::State& state) {
  const std::string path = SongPath(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) bytes = ReadAllBytes(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The build as the tool and the lobby run it (its frames on as many threads as help), or on one
// thread as each song of a scan.
void BuildWith(benchmark::State& state, int threads) {
  const std::string path = SongPath(static_cast<int>(state.range(0)));
  Engine::Log::SetConsoleEnabled(false);
  int beats = 0;
  double buildSeconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    beats = BuildLevel(path, threads);
    buildSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  buildSeconds /= static_cast<double>(state.iterations());
  // The floor measured right here, on the same file, so the ratio compares like with like; and the
  // level alone, without the onsets, which the attacks add.
  const double readSeconds = MeanSeconds([&] { ReadAllBytes(path); }, 20);
  const double levelSeconds = MeanSeconds([&] { BuildLevel(path, threads, Work::level); }, 20);
  state.counters["beats"] = beats;
  state.counters["read_ms"] = readSeconds * 1e3;
  state.counters["x_read"] = buildSeconds / readSeconds;
  state.counters["level_only_ms"] = levelSeconds * 1e3;
  state.counters["onsets_added_pct"] = (buildSeconds / levelSeconds - 1.0) * 100.0;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
  Engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(ReadBytes)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);
void Build(benchmark::State& state) { BuildWith(state, Pelk::Vexlo::LevelBuilder::DefaultThreads()); }
void BuildOneThread(benchmark::State& state) { BuildWith(state, 1); }

BENCHMARK(Build)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildOneThread)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
