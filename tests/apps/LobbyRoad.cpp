/*
 * Turns songs, WAV files and saved level files into the bit patterns of level slots, so that tests
 * can compare levels exactly. LobbyRoad either analyses the song directly or converts it first;
 * both ways end in AnalyseWavFile, which runs the builder's routine to its end. LevelFileBits puts
 * a stored level through the same Bits conversion, so its result compares directly with levelBits.
 */
#include "LobbyRoad.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <thread>

#include "level/LevelReader.h"
#include "level/analysis/LevelBuilder.h"
#include "level/wav/AnalysisRoad.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/RoutineDriver.h"
#include "platform/plugin/convert/ConvertResult.h"

namespace VexloTest {

using Engine::Plugin::ConvertResult;

// Bits tell 0.0f from -0.0f and let a NaN equal itself, as comparing floats would not; 1.0f gives
// 0x3f800000.
std::vector<std::uint32_t> Bits(const std::vector<float>& values) {
  std::vector<std::uint32_t> bits;
  for (const float value : values) bits.push_back(std::bit_cast<std::uint32_t>(value));
  return bits;
}

LevelAnalysis AnalyseWavFile(const std::string& wav) {
  LevelAnalysis analysis;
  Pelk::Vexlo::LevelBuilder builder;
  {
    const Engine::ScopedThreadSink sink(
        [&](Engine::LogLevel, std::string_view line) { analysis.log.emplace_back(line); });
    Engine::RoutineDriver driver(builder.Build(wav, ""));
    driver.RunToEnd();
  }
  if (const auto level = builder.GetResult()) analysis.levelBits = Bits(level->data);
  return analysis;
}

LevelAnalysis LobbyRoad(const std::string& song, Engine::Plugin::Converter& converter) {
  if (Pelk::Vexlo::AnalysisRoad::AnalysedAsItIs(song)) return AnalyseWavFile(song);
  const auto result = converter.ConvertToWav(song);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // A conversion still processing after 60 seconds fails the expectation below instead of hanging
  // the test.
  while (result->GetResult() == ConvertResult::result_processing && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(result->GetResult(), ConvertResult::result_succeed) << result->GetFailureMsg();
  LevelAnalysis analysis = AnalyseWavFile(result->GetPath());
  std::filesystem::remove(result->GetPath());
  return analysis;
}

std::vector<std::uint32_t> LevelFileBits(const std::string& path) {
  const Engine::ScopedThreadSink quiet([](Engine::LogLevel, std::string_view) {});
  Pelk::Vexlo::LevelReader reader;
  reader.Open(path);
  EXPECT_EQ(reader.GetHeader().version, 1);
  std::vector<std::uint32_t> bits = Bits(reader.ReadData());
  reader.Close();
  return bits;
}

}  // namespace VexloTest
