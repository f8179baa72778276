/*
 * Pins down the level file format and the behaviour of its reader and writer on real files in a
 * temporary folder. A file is a four-byte version followed by raw four-byte floats; there is no
 * slot count, so the number of slots follows from the file size, and the beat total is counted
 * again on reading. LevelFile does a whole read or write in one call, while LevelReader and
 * LevelWriter are used directly where the state between opening and closing matters. The last
 * tests cover LevelData alone, whose SetLevel supplies the total and logs the duration.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

#include "WavFixture.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/LevelFileError.h"
#include "level/LevelReader.h"
#include "level/LevelWriter.h"
#include "platform/core/io/Log.h"
#include "support/TempDir.h"

namespace {

using Pelk::Vexlo::LevelData;
using Pelk::Vexlo::LevelFile;
using Pelk::Vexlo::LevelFileError;
using Pelk::Vexlo::LevelHeader;
using Pelk::Vexlo::LevelReader;
using Pelk::Vexlo::LevelWriter;
using Bytes = std::vector<std::uint8_t>;

// SetLevel derives the beat total from the values, so the tests need not supply one.
LevelData Level(std::vector<float> values, int version = 1) {
  LevelData level;
  level.verstion = version;
  level.SetLevel(std::move(values));
  return level;
}

TEST(LevelFile, HasTheDocumentedByteLayout) {
  VexloTest::TempDir dir;
  LevelFile::Write(Level({0.0f, 52.5f, 0.0f}), dir.File("a.data"));
  // Values are little-endian: 52.5 is 0x42520000 and is stored as 00 00 52 42. Three slots make 4
  // + 3 * 4 = 16 bytes.
  EXPECT_EQ(VexloTest::ReadBytes(dir.File("a.data")),
            (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x52, 0x42, 0, 0, 0, 0}));
}

TEST(LevelFile, RoundTripKeepsEveryValueBitForBit) {
  VexloTest::TempDir dir;
  // Picks values that a conversion or comparison could alter: negative zero, NaN, infinity and the
  // subnormal 1e-40.
  const std::vector<float> values = {
      0.0f,   63.25f, -0.0f, -3.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
      1e-40f, 0.0f};
  LevelFile::Write(Level(values), dir.File("a.data"));
  const LevelData back = LevelFile::Read(dir.File("a.data"));
  ASSERT_EQ(back.data.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Compares bit patterns because == would reject an intact NaN and accept a zero that had lost
    // its sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.data[i]), std::bit_cast<std::uint32_t>(values[i])) << i;
  }
  EXPECT_EQ(back.verstion, 1);
  EXPECT_EQ(back.total, 5);  // -0 equals 0; NaN is unequal to 0 and counts
  EXPECT_FLOAT_EQ(back.GetDuration(), 1.0f);
}

TEST(LevelFile, AnyVersionIsCarriedIntoTheLevel) {
  VexloTest::TempDir dir;
  // The version is carried as a plain signed number; reading does not refuse unfamiliar ones.
  for (int version : {0, -7, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(version);
    LevelFile::Write(Level({1.0f}, version), dir.File("v.data"));
    EXPECT_EQ(LevelFile::Read(dir.File("v.data")).verstion, version);
  }
}

TEST(LevelFile, TrailingBytesAfterTheLastWholeValueAreIgnored) {
  VexloTest::TempDir dir;
  const Bytes base = {0x01, 0, 0, 0, 0x00, 0x00, 0x52, 0x42, 0x00, 0x00, 0x80, 0x3f};
  // Stops at three because a fourth extra byte would complete another value.
  for (int extra = 0; extra <= 3; ++extra) {
    SCOPED_TRACE(extra);
    Bytes bytes = base;
    bytes.insert(bytes.end(), static_cast<std::size_t>(extra), 0xAB);
    VexloTest::WriteBytes(dir.File("t.data"), bytes);
    EXPECT_EQ(LevelFile::Read(dir.File("t.data")).data, (std::vector<float>{52.5f, 1.0f}));
  }
}

// The version alone is a complete file; one byte less is an error, as the next test shows.
TEST(LevelFile, FourBytesGiveALevelOfNoSlots) {
  VexloTest::TempDir dir;
  VexloTest::WriteBytes(dir.File("e.data"), {0x02, 0, 0, 0});
  const LevelData level = LevelFile::Read(dir.File("e.data"));
  EXPECT_EQ(level.verstion, 2);
  EXPECT_TRUE(level.data.empty());
  EXPECT_EQ(level.total, 0);
  EXPECT_EQ(level.GetDuration(), 0.0f);
}

TEST(LevelFile, OpenFailsOnMissingAndTooShortFiles) {
  VexloTest::TempDir dir;
  // The same reader is used for each attempt, so a failed Open must leave it with nothing to read
  // rather than with data from an earlier file.
  LevelReader reader;
  EXPECT_THROW(reader.Open(dir.File("missing.data")), LevelFileError);
  for (std::size_t size = 0; size < 4; ++size) {
    SCOPED_TRACE(size);
    VexloTest::WriteBytes(dir.File("short.data"), Bytes(size, 0x01));
    EXPECT_THROW(reader.Open(dir.File("short.data")), LevelFileError);
    EXPECT_TRUE(reader.ReadData().empty());
  }
}

TEST(LevelFile, ReadDataWithoutAnOpenFileIsEmpty) {
  VexloTest::TempDir dir;
  LevelReader reader;
  EXPECT_TRUE(reader.ReadData().empty());
  LevelFile::Write(Level({5.0f, 6.0f}), dir.File("a.data"));
  reader.Open(dir.File("a.data"));
  reader.Close();
  // Closing a second time must do no harm.
  reader.Close();
  EXPECT_TRUE(reader.ReadData().empty());
}

TEST(LevelFile, ReopeningReadsTheNewFileFromItsStart) {
  VexloTest::TempDir dir;
  LevelFile::Write(Level({5.0f}, 3), dir.File("a.data"));
  LevelFile::Write(Level({7.0f, 8.0f}, 4), dir.File("b.data"));
  LevelReader reader;
  reader.Open(dir.File("a.data"));
  // Opened without a Close in between: the reader has to drop the first file and its position
  // itself. The differing versions and lengths would reveal leftovers of either.
  reader.Open(dir.File("b.data"));
  EXPECT_EQ(reader.GetHeader().version, 4);
  EXPECT_EQ(reader.ReadData(), (std::vector<float>{7.0f, 8.0f}));
}

TEST(LevelFile, ALevelOfManyChunksReadsBackWhole) {
  VexloTest::TempDir dir;
  // 5000 slots take 20,004 bytes with the version. The pattern repeats every 7 slots, so a lost or
  // repeated piece would normally shift the values and show.
  std::vector<float> values(5000);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i % 7) * 10.5f;
  LevelFile::Write(Level(values), dir.File("long.data"));
  EXPECT_EQ(std::filesystem::file_size(dir.File("long.data")), 4u + 4u * values.size());
  EXPECT_EQ(LevelFile::Read(dir.File("long.data")).data, values);
}

TEST(LevelFile, FailuresThrowAndWriteNothing) {
  VexloTest::TempDir dir;
  EXPECT_THROW(LevelFile::Write(Level({1.0f}), dir.File("no-such-folder/a.data")), LevelFileError);
  EXPECT_THROW(LevelFile::Read(dir.File("missing.data")), LevelFileError);
  // Neither the missing folder nor an empty target file may be created by a failed call.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(LevelWriter, AShorterLevelOverALongerOneLeavesExactlyTheNewLevel) {
  VexloTest::TempDir dir;
  LevelFile::Write(Level(std::vector<float>(100, 60.0f)), dir.File("a.data"));
  LevelFile::Write(Level({0.0f, 52.5f, 0.0f}), dir.File("a.data"));
  // The first level took 404 bytes. As the format has no count, any of them left behind the new 16
  // would be read as further slots.
  EXPECT_EQ(VexloTest::ReadBytes(dir.File("a.data")).size(), 16u);
  EXPECT_EQ(LevelFile::Read(dir.File("a.data")).data, (std::vector<float>{0.0f, 52.5f, 0.0f}));
}

TEST(LevelWriter, TheTargetChangesOnlyWhenTheWriterCloses) {
  VexloTest::TempDir dir;
  const std::string path = dir.File("a.data");
  LevelFile::Write(Level({1.0f, 2.0f}), path);
  const Bytes before = VexloTest::ReadBytes(path);
  {
    // The scope ends the writer's life without Close, which must discard what was written instead
    // of putting it in place of the target.
    LevelWriter writer;
    writer.Open(path);
    writer.Write(LevelHeader{9});
    writer.WriteData(std::vector<float>(50, 3.0f));
    EXPECT_EQ(VexloTest::ReadBytes(path), before);  // still the old level while writing
  }                                                 // abandoned without close(): as if the game died here
  EXPECT_EQ(VexloTest::ReadBytes(path), before);
  // One entry means that the target itself is all that remains in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no temporary left
}

TEST(LevelWriter, FailuresReachTheCallerAndLeaveNoFile) {
  VexloTest::TempDir dir;
  LevelWriter writer;
  EXPECT_THROW(writer.Open(dir.File("no-such-folder/a.data")), LevelFileError);
  // After the failed Open the writer has no file, and writing must report that instead of silently
  // losing the header.
  EXPECT_THROW(writer.Write(LevelHeader{1}), LevelFileError);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(LevelData, StartsAsAnEmptyValidLevel) {
  const LevelData level;
  EXPECT_TRUE(level.data.empty());
  // Eight slots per second is the rate behind the durations in these tests.
  EXPECT_EQ(level.GetIntervalCount(), 8);
  EXPECT_EQ(level.total, 0);
  EXPECT_EQ(level.verstion, 0);
  EXPECT_EQ(level.GetDuration(), 0.0f);
}

TEST(LevelData, SetLevelCountsEveryNonZeroValueAndLogsTheDuration) {
  Engine::LogCapture log;
  LevelData level;
  // The test is for unequal to zero, not above zero, so -3.5 counts as a beat. Four slots at eight
  // per second give 0.5 s.
  level.SetLevel({0.0f, -3.5f, 0.0f, 60.0f});
  EXPECT_EQ(level.total, 2);
  EXPECT_FLOAT_EQ(level.GetDuration(), 0.5f);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"0.5"});
}

TEST(LevelData, SetLevelWithACountKeepsItUnchecked) {
  Engine::LogCapture log;
  LevelData level;
  std::vector<float> slots(1441, 0.0f);
  // The slots are all zero, yet the total becomes 5: a caller who passes a count is responsible
  // for it. 1441 / 8 = 180.125 is exact in a float, so it can be compared directly.
  level.SetLevel(std::move(slots), 5);
  EXPECT_EQ(level.total, 5);
  EXPECT_EQ(level.GetDuration(), 180.125f);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"180.125"});
}

}  // namespace
