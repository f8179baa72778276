/*
 * Writes small WAV files into a temporary folder, opens them with WavFileReader and checks the
 * header fields, log lines and bytes that come back. The header is read as 44 bytes at fixed
 * places and the rest is handed out in blocks until the file ends, so several tests feed files
 * that disagree with that layout. A reader goes from openFile through ReadData, until it returns
 * 0, to closeFile. The last tests cover the rates WavFileHeader derives and JavaEndian's
 * big-endian reads.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "WavFixture.h"
#include "level/JavaEndian.h"
#include "level/wav/WavFileError.h"
#include "level/wav/WavFileHeader.h"
#include "level/wav/WavFileReader.h"
#include "platform/core/io/Log.h"
#include "support/TempDir.h"

namespace {

using Pelk::Vexlo::JavaEndian;
using Pelk::Vexlo::WavFileHeader;
using Pelk::Vexlo::WavFileReader;
using Bytes = std::vector<std::uint8_t>;

// The lines must come in the order the fields lie in the file. 1000 samples of two bytes make the
// data size 2000, and the chunk size is 36 more.
TEST(WavFileReader, LogsEveryHeaderFieldOfACanonicalFile) {
  VexloTest::TempDir dir;
  const VexloTest::WavFormat format{44100, 2, 16};
  VexloTest::WriteWav(dir.File("a.wav"), format, std::vector<std::int16_t>(1000, 0));
  Engine::LogCapture log;
  WavFileReader reader;
  ASSERT_TRUE(reader.openFile(dir.File("a.wav")));
  const std::vector<std::string> expected = {
      "WavFileReader / Read file chunkID:RIFF",   "WavFileReader / Read file chunkSize:2036",
      "WavFileReader / Read file format:WAVE",    "WavFileReader / Read fmt chunkID:fmt ",
      "WavFileReader / Read fmt chunkSize:16",    "WavFileReader / Read audioFormat:1",
      "WavFileReader / Read channel number:2",    "WavFileReader / Read samplerate:44100",
      "WavFileReader / Read byterate:176400",     "WavFileReader / Read blockalign:4",
      "WavFileReader / Read bitspersample:16",    "WavFileReader / Read data chunkID:data",
      "WavFileReader / Read data chunkSize:2000", "WavFileReader / Read wav file success !"};
  EXPECT_EQ(log.Lines(), expected);
  EXPECT_EQ(reader.getmWavFileHeader()->mByteRate, 176400);
}

// A block of 22050 bytes is 1/8 s at 176400 bytes per second. 27562 samples are 55124 bytes; two
// full blocks take 44100, which leaves 11024 sample bytes and the 12 of the trailing chunk for the
// third read.
TEST(WavFileReader, HandsOutBlocksToThePhysicalEndOfTheFile) {
  VexloTest::TempDir dir;
  const VexloTest::WavFormat format{44100, 2, 16};
  // 2.5 blocks of samples, then a trailing chunk the data size does not cover.
  const Bytes trailing = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 1, 2, 3, 4};
  VexloTest::WriteWav(dir.File("a.wav"), format, std::vector<std::int16_t>(27562, 7), trailing);
  WavFileReader reader;
  ASSERT_TRUE(reader.openFile(dir.File("a.wav")));
  std::vector<std::uint8_t> block(22050);
  EXPECT_EQ(reader.ReadData(block), 22050);
  EXPECT_EQ(reader.ReadData(block), 22050);
  EXPECT_EQ(reader.ReadData(block), 55124 - 44100 + 12);
  EXPECT_EQ(block[11024 + 11], 4);  // the trailing chunk came through as audio
  EXPECT_EQ(reader.ReadData(block), 0);
  reader.closeFile();
  // A second close must be harmless, and a closed reader answers like one at the end of its file.
  reader.closeFile();
  EXPECT_EQ(reader.ReadData(block), 0);
}

TEST(WavFileReader, HeaderOnlyFileOpensAndHasNoData) {
  VexloTest::TempDir dir;
  VexloTest::WriteBytes(dir.File("h.wav"), VexloTest::WavHeader({}, 0));
  WavFileReader reader;
  EXPECT_TRUE(reader.openFile(dir.File("h.wav")));
  std::vector<std::uint8_t> block(2000);
  EXPECT_EQ(reader.ReadData(block), 0);
}

TEST(WavFileReader, ShortHeaderFailsAndLogsWhereTheFileEnded) {
  VexloTest::TempDir dir;
  Bytes bytes = VexloTest::WavHeader({}, 0);
  // Leaves three of the four bytes of the data size, so the thirteenth field is the one that
  // fails.
  bytes.resize(43);
  VexloTest::WriteBytes(dir.File("s.wav"), bytes);
  Engine::LogCapture log;
  WavFileReader reader;
  EXPECT_FALSE(reader.openFile(dir.File("s.wav")));
  EXPECT_FALSE(reader.getmWavFileHeader().has_value());
  ASSERT_EQ(log.Lines().size(), 13u);  // twelve fields read, then the failure
  EXPECT_EQ(log.Lines()[11], "WavFileReader / Read data chunkID:data");
  EXPECT_NE(log.Lines()[12].find("ends at byte 43"), std::string::npos);
}

TEST(WavFileReader, FailedHeaderKeepsThePreviousOne) {
  VexloTest::TempDir dir;
  VexloTest::WriteWav(dir.File("good.wav"), {22050, 1, 16}, {});
  VexloTest::WriteBytes(dir.File("bad.wav"), {'R', 'I'});
  WavFileReader reader;
  ASSERT_TRUE(reader.openFile(dir.File("good.wav")));
  // Two bytes do not even fill the first identifier, so this open fails before it has a header to
  // replace the old one.
  EXPECT_FALSE(reader.openFile(dir.File("bad.wav")));
  EXPECT_EQ(reader.getmWavFileHeader()->mSampleRate, 22050);
}

// A file that cannot be opened throws, while one that opens but ends inside its header returns
// false.
TEST(WavFileReader, MissingFileFailsWithTheFileSystemsError) {
  WavFileReader reader;
  EXPECT_THROW(reader.openFile("/nonexistent/song.wav"), Pelk::Vexlo::WavFileError);
}

TEST(WavFileReader, ReadsTheCanonicalLayoutWhateverTheFileHolds) {
  VexloTest::TempDir dir;
  // A big-endian RIFX file: accepted, identifiers logged as read, numbers taken little-endian.
  Bytes rifx = VexloTest::WavHeader({}, 0);
  rifx[3] = 'X';
  VexloTest::WriteBytes(dir.File("x.wav"), rifx);
  {
    Engine::LogCapture log;
    WavFileReader reader;
    EXPECT_TRUE(reader.openFile(dir.File("x.wav")));
    EXPECT_EQ(log.Lines()[0], "WavFileReader / Read file chunkID:RIFX");
  }
  // An 18-byte format chunk: the data chunk fields come from two bytes too early.
  Bytes longFormat = VexloTest::WavHeader({}, 4);
  longFormat[16] = 18;
  // Pushes "data" from offset 36 to 38. The reader still takes the identifier from 36 to 39 and
  // the size from 40 to 43, where 't', 'a' and the low two size bytes 4 and 0 now lie.
  longFormat.insert(longFormat.begin() + 36, {0xAA, 0xBB});
  longFormat.insert(longFormat.end(), {1, 2, 3, 4});
  VexloTest::WriteBytes(dir.File("f.wav"), longFormat);
  WavFileReader reader;
  ASSERT_TRUE(reader.openFile(dir.File("f.wav")));
  // The literal is split because d and a are hex digits and would otherwise be read as part of the
  // \xBB escape.
  EXPECT_EQ(reader.getmWavFileHeader()->mSubChunk2ID, std::string("\xAA\xBB"
                                                                  "da"));
  EXPECT_EQ(reader.getmWavFileHeader()->mSubChunk2Size, 't' | 'a' << 8 | 4 << 16);
  // The last two bytes of the data chunk's size come out first, as audio.
  std::vector<std::uint8_t> block(8);
  ASSERT_EQ(reader.ReadData(block), 6);
  EXPECT_EQ(Bytes(block.begin(), block.begin() + 6), (Bytes{0, 0, 1, 2, 3, 4}));
}

TEST(WavFileHeader, FormatConstructorDerivesRatesWithIntegerDivision) {
  const WavFileHeader stereo(44100, 2, 16);
  EXPECT_EQ(stereo.mByteRate, 176400);
  EXPECT_EQ(stereo.mBlockAlign, 4);
  EXPECT_EQ(stereo.mChunkSize, 0);
  // Three channels of 12 bits make a frame of 4.5 bytes. The byte rate must come from the full
  // product: from the truncated block align it would be 8000 × 4 = 32000.
  const WavFileHeader odd(8000, 3, 12);
  EXPECT_EQ(odd.mByteRate, 36000);  // 8000 × 3 × 12 / 8
  EXPECT_EQ(odd.mBlockAlign, 4);    // 36 / 8 truncated
  const WavFileHeader defaults;
  EXPECT_EQ(defaults.mSampleRate, 8000);
  EXPECT_EQ(defaults.mBitsPerSample, 8);
  EXPECT_EQ(defaults.mSubChunk1ID, "fmt ");
}

TEST(JavaEndian, ReadsFourByteValuesBigEndian) {
  // The length of 12 is given because the text holds zero bytes, at which a plain literal would
  // end. 0x42520000 is the float 52.5, and 0xfffffffe is -2.
  std::istringstream bytes(
      std::string("\x01\x02\x03\x04"
                  "\x42\x52\x00\x00"
                  "\xff\xff\xff\xfe",
                  12));
  std::array<std::uint8_t, 4> reversed{};
  JavaEndian::ReadBytes(bytes, reversed);
  EXPECT_EQ(reversed, (std::array<std::uint8_t, 4>{4, 3, 2, 1}));
  bytes.seekg(0);
  EXPECT_EQ(JavaEndian::ReadInt(bytes), 0x01020304);
  EXPECT_EQ(JavaEndian::ReadFloat(bytes), 52.5f);
  EXPECT_EQ(JavaEndian::ReadInt(bytes), -2);
  EXPECT_THROW(JavaEndian::ReadInt(bytes), std::runtime_error);
}

// Both references name one array, so a caller must use or copy the four bytes before calling
// again; here first already shows bytes 5 to 8, reversed.
TEST(JavaEndian, Read4BytesReturnsTheSharedBufferThatTheNextCallOverwrites) {
  std::istringstream bytes(std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
  const auto& first = JavaEndian::Read4Bytes(bytes);
  const auto& second = JavaEndian::Read4Bytes(bytes);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first, (std::array<std::uint8_t, 4>{8, 7, 6, 5}));
}

}  // namespace
