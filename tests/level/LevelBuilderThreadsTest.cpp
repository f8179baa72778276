#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "DemoSong.h"
#include "WavWriter.h"
#include "level/analysis/LevelBuilder.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/RoutineDriver.h"
#include "support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

struct Analysis {
  Lines log;
  std::vector<float> level;
  std::vector<float> loudness;
};

// The analysis as the level tool runs it; its lines go wherever this thread's lines go.
void Analyse(const std::string& wav, Analysis& into) {
  Pelk::Vexlo::LevelBuilder builder;
  Engine::RoutineDriver driver(builder.Build(wav, ""));
  driver.RunToEnd();
  if (const auto level = builder.GetResult()) into.level = level->data;
  into.loudness = builder.GetFrameLoudness();
}

// Songs of different lengths log different lines, so a line that strays into another analysis
// shows. The console is off, as in the tool's quiet runs: only the redirects keep the lines coming.
TEST(LevelBuilderThreads, AnalysesOnePerThreadLogExactlyTheLinesOfAnAnalysisAlone) {
  const VexloTest::TempDir dir;
  const double seconds[] = {6.0, 9.0, 12.0, 15.0};
  std::vector<std::string> songs;
  for (double length : seconds) {
    songs.push_back(dir.File("song" + std::to_string(songs.size()) + ".wav"));
    VexloTools::WriteWav16(songs.back(), VexloTools::demo_sample_rate, VexloTools::demo_channels,
                           VexloTools::SynthesizeDemoSong(length));
  }
  Engine::Log::SetConsoleEnabled(false);
  std::vector<Analysis> alone(songs.size());
  for (std::size_t i = 0; i < songs.size(); ++i) {
    const Engine::LogCapture capture;
    Analyse(songs[i], alone[i]);
    alone[i].log = capture.Lines();
  }

  std::vector<Analysis> parallel(songs.size());
  std::latch start(static_cast<std::ptrdiff_t>(songs.size()));
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < songs.size(); ++i) {
    threads.emplace_back([&, i] {
      const Engine::ScopedThreadSink redirect(
          [&](Engine::LogLevel, std::string_view line) { parallel[i].log.emplace_back(line); });
      start.arrive_and_wait();
      Analyse(songs[i], parallel[i]);
    });
  }
  for (std::thread& thread : threads) thread.join();
  Engine::Log::SetConsoleEnabled(true);

  for (std::size_t i = 0; i < songs.size(); ++i) {
    SCOPED_TRACE(songs[i]);
    ASSERT_GT(alone[i].log.size(), 10u);
    ASSERT_FALSE(alone[i].level.empty());
    EXPECT_EQ(parallel[i].log, alone[i].log);
    EXPECT_EQ(parallel[i].level, alone[i].level);
    EXPECT_EQ(parallel[i].loudness, alone[i].loudness);
  }
}

}  // namespace
