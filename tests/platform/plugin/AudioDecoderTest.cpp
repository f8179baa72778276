#include "platform/plugin/convert/AudioDecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ConvertedWav.h"
#include "SongFixture.h"
#include "platform/plugin/convert/ConvertResult.h"
#include "platform/plugin/convert/Converter.h"
#include "platform/plugin/decoding/DecodeError.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::Plugin::AudioDecoder;
using Engine::Plugin::DecodeError;

constexpr std::int64_t one_second = AudioDecoder::sample_rate;

class AudioDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override { VexloTest::WriteWav(dir.File("song.wav"), 44100, 2, VexloTest::TestSong(44100, 2, 2.0)); }

  std::string Encoded(const std::string& name, const std::vector<std::string>& options) const {
    EXPECT_TRUE(VexloTest::EncodeWithFfmpeg(dir.File("song.wav"), dir.File(name), options));
    return dir.File(name);
  }

  VexloTest::TempDir dir;
};

TEST_F(AudioDecoderTest, DecodingToMemoryGivesTheSamplesTheConverterWrites) {
  const std::string mp3 = Encoded("song.mp3", {"-c:a", "libmp3lame"});
  Engine::Plugin::Converter converter(dir.Path() / "converted");
  converter.Load();
  const auto result = converter.ConvertToWav(mp3);
  while (result->GetResult() == Engine::Plugin::ConvertResult::result_processing)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(result->GetResult(), Engine::Plugin::ConvertResult::result_succeed) << result->GetFailureMsg();
  EXPECT_EQ(AudioDecoder::DecodeAll(mp3, one_second * 60), VexloTest::ReadConvertedWav(result->GetPath()).samples);
}

TEST_F(AudioDecoderTest, ASongOverTheLimitIsRefusedWhetherOrNotItsLengthIsKnown) {
  std::vector<std::uint8_t> flac = VexloTest::ReadFileBytes(Encoded("song.flac", {"-c:a", "flac"}));
  {
    AudioDecoder known(dir.File("song.flac"), one_second * 2);
    EXPECT_EQ(known.ExpectedFrames(), one_second * 2);
  }
  try {
    AudioDecoder refused(dir.File("song.flac"), one_second);
    ADD_FAILURE() << "a two-second song opened with a one-second limit";
  } catch (const DecodeError& error) {
    EXPECT_STREQ(error.what(), "song.flac: longer than 1 second");
  }

  VexloTest::SetFlacLength(flac, 0);
  VexloTest::WriteFileBytes(dir.File("unknown.flac"), flac);
  AudioDecoder unknown(dir.File("unknown.flac"), one_second);
  EXPECT_EQ(unknown.ExpectedFrames(), -1);
  std::vector<std::int16_t> block(4096 * 2);
  try {
    while (unknown.Read(block) > 0) ASSERT_LE(unknown.DeliveredFrames(), one_second);
    ADD_FAILURE() << "decoded past the limit";
  } catch (const DecodeError& error) {
    EXPECT_STREQ(error.what(), "unknown.flac: longer than 1 second");
  }
}

TEST_F(AudioDecoderTest, AFileCutShortWhileItIsReadFails) {
  const std::string path = dir.File("long.wav");
  VexloTest::WriteWav(path, 44100, 2, VexloTest::TestSong(44100, 2, 5.0));
  AudioDecoder decoder(path, one_second * 60);
  fs::resize_file(path, 300 * 1000);
  std::vector<std::int16_t> block(4096 * 2);
  try {
    while (decoder.Read(block) > 0) {
    }
    ADD_FAILURE() << "a file cut short decoded to its end";
  } catch (const DecodeError& error) {
    EXPECT_STREQ(error.what(), "long.wav: the file was cut short while it was read");
  }
}

}  // namespace
