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
constexpr int max_rate = AudioDecoder::max_sample_rate;

class AudioDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override { VexloTest::WriteWav(dir.File("song.wav"), 44100, 2, VexloTest::TestSong(44100, 2, 2.0)); }

  // Uses EXPECT because ASSERT needs a function returning void; after a failed encoding the path
  // is still returned.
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
  // The conversion goes on after the call returns, so its state is polled.
  while (result->GetResult() == Engine::Plugin::ConvertResult::result_processing)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(result->GetResult(), Engine::Plugin::ConvertResult::result_succeed) << result->GetFailureMsg();
  // Compared without tolerance, so both ways must decode and round alike.
  EXPECT_EQ(AudioDecoder::DecodeAll(mp3, one_second * 60), VexloTest::ReadConvertedWav(result->GetPath()).samples);
}

// Whatever length the container claims (none, the true one, five hours), the limit counts the
// decoded samples: a two-second song is refused under a one-second limit and decoded whole under a
// three-second one.
TEST_F(AudioDecoderTest, TheLengthLimitCountsTheDecodedSamplesNotTheContainersClaim) {
  const std::vector<std::uint8_t> flac = VexloTest::ReadFileBytes(Encoded("song.flac", {"-c:a", "flac"}));
  const struct {
    const char* name;
    std::uint64_t claimed;
    std::int64_t expected;
  } claims[] = {{"unknown.flac", 0, -1},
                {"true.flac", 2 * one_second, 2 * one_second},
                {"five-hours.flac", 5ull * 3600 * one_second, 5ll * 3600 * one_second}};
  for (const auto& claim : claims) {
    SCOPED_TRACE(claim.name);
    std::vector<std::uint8_t> bytes = flac;
    VexloTest::SetFlacLength(bytes, claim.claimed);
    VexloTest::WriteFileBytes(dir.File(claim.name), bytes);

    AudioDecoder within(dir.File(claim.name), one_second * 3);
    EXPECT_EQ(within.ExpectedFrames(), claim.expected);
    EXPECT_EQ(within.ReadAll().size(), std::size_t(2 * one_second * 2));

    AudioDecoder refused(dir.File(claim.name), one_second);
    std::vector<std::int16_t> block(4096 * 2);
    try {
      while (refused.Read(block) > 0) ASSERT_LE(refused.DeliveredFrames(), one_second);
      ADD_FAILURE() << "decoded past the limit";
    } catch (const DecodeError& error) {
      EXPECT_EQ(error.what(), std::string(claim.name) + ": longer than 1 second");
      EXPECT_EQ(error.Reason(), "longer than 1 second");
    }
  }
}

// A sample rate or a channel count no song has is refused from the header, before FFmpeg sizes a
// decoder or a resampler by it: the 242-byte file of 33 channels at 1,082,130,463 Hz once took the
// resampler's set-up 10 s and 1.7 GB. The bounds themselves are songs.
TEST_F(AudioDecoderTest, WhatNoSongIsIsRefusedFromItsHeaderAndTheBoundsAreSongs) {
  const struct {
    const char* name;
    int rate;
    int channels;
    const char* message;  // null: decodes
  } cases[] = {
      {"bomb.wav", 1082130463, 33, "a sample rate of 1082130463 Hz, outside 8000 to 384000 Hz"},
      {"channels.wav", 44100, 33, "33 channels, more than 32"},
      {"slow.wav", 7999, 2, "a sample rate of 7999 Hz, outside 8000 to 384000 Hz"},
      {"fast.wav", 384001, 1, "a sample rate of 384001 Hz, outside 8000 to 384000 Hz"},
      {"slowest.wav", 8000, 2, nullptr},
      {"fastest.wav", 384000, 1, nullptr},
      {"widest.wav", 44100, 32, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A tenth of a second of a tone on every channel; three frames for the 242-byte file.
    const int frames = c.rate > max_rate ? 3 : c.rate / 10;
    std::vector<std::int16_t> samples(std::size_t(c.channels) * std::size_t(frames));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 97) * 300);
    VexloTest::WriteWav(dir.File(c.name), c.rate, c.channels, samples);
    try {
      const std::vector<std::int16_t> decoded = AudioDecoder::DecodeAll(dir.File(c.name), one_second * 60);
      EXPECT_EQ(c.message, nullptr) << "decoded";
      EXPECT_NEAR(double(decoded.size()) / 2, one_second / 10.0, 64.0);
    } catch (const DecodeError& error) {
      ASSERT_NE(c.message, nullptr) << error.what();
      EXPECT_EQ(error.what(), std::string(c.name) + ": " + c.message);
      EXPECT_EQ(error.Reason(), DecodeError::unsupported);
    }
  }
  EXPECT_EQ(std::filesystem::file_size(dir.File("bomb.wav")), 242u);
}

// ID3v2 tags at a song's head hold no audio; FFmpeg's tag reader would size a buffer by what a tag
// claims (1.2 GB for a 40 kB one), so the decoder hands FFmpeg the file from behind them.
TEST_F(AudioDecoderTest, TagsAtTheHeadAreLeftOutAndTheSongDecodesAsWithoutThem) {
  const std::vector<std::uint8_t> mp3 = VexloTest::ReadFileBytes(Encoded("song.mp3", {"-c:a", "libmp3lame"}));
  std::vector<std::uint8_t> tagged = VexloTest::Id3Bomb();
  const std::vector<std::uint8_t> second = VexloTest::Id3Bomb();
  tagged.insert(tagged.end(), second.begin(), second.end());  // tags may follow each other
  tagged.insert(tagged.end(), mp3.begin(), mp3.end());
  VexloTest::WriteFileBytes(dir.File("tagged.mp3"), tagged);
  EXPECT_EQ(AudioDecoder::DecodeAll(dir.File("tagged.mp3"), one_second * 60),
            AudioDecoder::DecodeAll(dir.File("song.mp3"), one_second * 60));

  VexloTest::WriteFileBytes(dir.File("tag.mp3"), VexloTest::Id3Bomb());
  try {
    AudioDecoder::DecodeAll(dir.File("tag.mp3"), one_second * 60);
    ADD_FAILURE() << "a tag alone decoded";
  } catch (const DecodeError& error) {
    EXPECT_STREQ(error.what(), "tag.mp3: nothing but tags");
    EXPECT_EQ(error.Reason(), DecodeError::not_audio);
  }
}

TEST_F(AudioDecoderTest, AFileCutShortWhileItIsReadFails) {
  const std::string path = dir.File("long.wav");
  VexloTest::WriteWav(path, 44100, 2, VexloTest::TestSong(44100, 2, 5.0));
  AudioDecoder decoder(path, one_second * 60);
  // Cut after opening, when the decoder has seen the full file; 300,000 bytes hold at most about
  // 1.7 seconds of 16-bit stereo at 44.1 kHz. Read must throw, since returning 0 would pass for a
  // normal end.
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
