/*
 * Checks how onsets become per-beat attack offsets and how those offsets survive in a side file
 * kept next to a level file. The first two tests work in memory: the finder picks an onset for a
 * beat, and LevelAttacks checks and serves the offsets. The fixture tests write a level file and
 * its side file to a temporary directory, change the bytes of one of them, and look at the state
 * Read reports and at what Contradicts says. Offsets are whole microseconds, while ArrivalOffset
 * answers in seconds.
 */
#include "level/AttackFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "WavFixture.h"
#include "level/LevelFile.h"
#include "level/analysis/AttackFinder.h"
#include "platform/core/io/Log.h"
#include "support/TempDir.h"

namespace {

using Pelk::Vexlo::AttackFile;
using Pelk::Vexlo::AttackFinder;
using Pelk::Vexlo::LevelAttacks;
using Pelk::Vexlo::LevelData;
using Onset = Pelk::Vexlo::OnsetDetector::Onset;
using State = AttackFile::State;

// Builds a level with version 1, the number that ends up in the first bytes of the level file. The
// capture keeps whatever SetLevel logs out of the test output.
LevelData Level(std::vector<float> values) {
  const Engine::LogCapture quiet;
  LevelData level;
  level.verstion = 1;
  level.SetLevel(std::move(values));
  return level;
}

// Beats at slots 4, 8 and 13 of 20.
LevelData ThreeBeats() {
  std::vector<float> values(20, 0.0f);
  values[4] = 50.0f;
  values[8] = 60.0f;
  values[13] = 55.0f;
  return Level(values);
}

// Every slot lasts 1/8 s, so an offset is the onset's time minus slot / 8. The onset at 0.625 s
// for the beat at 0.5 s gives 125000. The strength 9 onset at 0.87 s lies between two reaches,
// after 0.75 and before 0.875, so it goes to neither beat although it is the strongest.
TEST(AttackFinder, TakesTheStrongestOnsetFromAnEighthBeforeToTwoEighthsAfterEachBeat) {
  const LevelData level = ThreeBeats();
  // Slot 4 starts at 0.5 s: its reach is 0.375 to 0.75 s; slot 8's 0.875 to 1.25 s; slot 13's
  // 1.5 to 1.875 s.
  struct Case {
    const char* name;
    std::vector<Onset> onsets;
    std::vector<LevelAttacks::Offset> offsets;
  };
  const Case cases[] = {
      {"none anywhere", {}, {std::nullopt, std::nullopt, std::nullopt}},
      {"the strongest in reach wins",
       {{0.45, 2.0f}, {0.625, 9.0f}, {0.7, 3.0f}, {1.0, 1.0f}},
       {125000, 0, std::nullopt}},
      {"the reach's edges count, beyond them nothing",
       {{0.375, 4.0f}, {0.87, 9.0f}, {1.25, 4.0f}, {1.876, 9.0f}},
       {-125000, 250000, std::nullopt}},
      {"late for one, early for the next", {{0.5, 1.0f}, {1.2, 6.0f}, {1.5, 7.0f}}, {0, 200000, -125000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelAttacks attacks = AttackFinder::Find(level, c.onsets);
    EXPECT_EQ(attacks.BeatOffsets(), c.offsets);
  }

  // Beats at slots 4 and 6 reach over each other: an onset the first takes is not the second's.
  std::vector<float> close(10, 0.0f);
  close[4] = close[6] = 50.0f;
  // The reaches are 0.375 to 0.75 s and 0.625 to 1.0 s, so 0.7 s lies in both. The first beat
  // takes it (0.7 - 0.5 = 200000), and the second falls back on the much weaker onset at 0.9 s
  // (0.9 - 0.75 = 150000).
  const std::vector<Onset> shared = {{0.7, 5.0f}, {0.9, 1.0f}};
  EXPECT_EQ(AttackFinder::Find(Level(close), shared).BeatOffsets(),
            (std::vector<LevelAttacks::Offset>{200000, 150000}));
}

TEST(LevelAttacks, MovesOnlyBeatsWithAnAttackAndRefusesWhatDoesNotFit) {
  const LevelData level = ThreeBeats();
  // The list holds one entry per beat in slot order, not one per slot; nullopt marks a beat
  // without an attack.
  const LevelAttacks attacks(level, {-125000, std::nullopt, 250000});
  EXPECT_DOUBLE_EQ(attacks.ArrivalOffset(4), -0.125);
  EXPECT_DOUBLE_EQ(attacks.ArrivalOffset(8), 0.0);
  EXPECT_DOUBLE_EQ(attacks.ArrivalOffset(13), 0.25);
  // Slots without a beat and slots outside the level answer 0 instead of throwing, so a caller can
  // ask about any slot number.
  EXPECT_DOUBLE_EQ(attacks.ArrivalOffset(5), 0.0);
  EXPECT_DOUBLE_EQ(attacks.ArrivalOffset(-1), 0.0);
  EXPECT_DOUBLE_EQ(attacks.ArrivalOffset(99), 0.0);
  EXPECT_EQ(attacks.AttackCount(), 2);

  // The list must have exactly as many entries as the level has beats, here three. The two values
  // further down lie one microsecond past the limits of -125000 and 250000, which are themselves
  // allowed.
  EXPECT_THROW(LevelAttacks(level, {0, 0}), std::invalid_argument);
  EXPECT_THROW(LevelAttacks(level, {0, 0, 0, 0}), std::invalid_argument);
  EXPECT_THROW(LevelAttacks(level, {0, 250001, 0}), std::invalid_argument);
  EXPECT_THROW(LevelAttacks(level, {-125001, 0, 0}), std::invalid_argument);
  // Slots 4 and 5, 2/8 s late and 1/8 s early, would swap.
  std::vector<float> adjacent(8, 0.0f);
  adjacent[4] = adjacent[5] = 50.0f;
  // Slot 4 would move from 0.5 to 0.75 s and slot 5 from 0.625 to 0.5 s. Both offsets are within
  // the limits on their own; it is the reversed order of the beats that is refused.
  EXPECT_THROW(LevelAttacks(Level(adjacent), {250000, -125000}), std::invalid_argument);
}

// Gives each test its own directory with a matching pair of files. The members are initialised in
// the order they are declared, so dir must stay ahead of the two paths and level ahead of written.
class AttackFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The level file has to exist before the side file is written, because the side file is tied
    // to the level file's content: the tests below change single bytes there and expect a
    // mismatch.
    Pelk::Vexlo::LevelFile::Write(level, levelFile);
    AttackFile::Write(levelFile, level, written);
  }

  AttackFile::Result Read() { return AttackFile::Read(levelFile, level); }
  std::vector<std::uint8_t> SideBytes() { return VexloTest::ReadBytes(sideFile); }

  VexloTest::TempDir dir;
  const std::string levelFile = dir.File("song.data");
  const std::string sideFile = dir.File("song.attacks");
  const LevelData level = ThreeBeats();
  // An early beat, a beat without an attack and a late beat, so that the round trip covers a
  // negative, an absent and a positive offset.
  const LevelAttacks written{level, {-3000, std::nullopt, 125000}};
};

TEST_F(AttackFileTest, LiesBesideItsLevelFileAndReadsBackWhatWasWritten) {
  EXPECT_EQ(AttackFile::PathFor(levelFile), sideFile);
  EXPECT_EQ(AttackFile::PathFor("/x/level.bin"), "/x/level.bin.attacks");
  // The level file is the one LevelFile writes, byte for byte.
  EXPECT_EQ(VexloTest::ReadBytes(levelFile).size(), 4u + 4u * 20u);
  // A header of 28 bytes, 4 bytes for each of the three beats and a closing hash of 8 make 48. The
  // beat without an attack takes its 4 bytes too.
  EXPECT_EQ(SideBytes().size(), 28u + 4u * 3u + 8u);
  const AttackFile::Result read = Read();
  // This has to stop the test on failure, since the next line dereferences attacks, which is null
  // for a file that cannot be used.
  ASSERT_EQ(read.state, State::whole) << read.reason;
  EXPECT_EQ(read.attacks->BeatOffsets(), written.BeatOffsets());
  EXPECT_FALSE(AttackFile::Contradicts(levelFile));
}

// Separates two kinds of unusable file. Torn means the beginning is recognised but the length or
// the hash does not fit; foreign means the beginning itself is not that of this format and
// version. That is why 10 remaining bytes are torn but an empty file is foreign. Byte 28 is the
// first byte behind the header, so flipping it damages an offset and leaves the length right.
TEST_F(AttackFileTest, AMissingTornOrForeignSideFileIsNotUsed) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    State state;
  };
  const Case cases[] = {
      {"cut at its hash", [](auto& bytes) { bytes.resize(bytes.size() - 8); }, State::torn},
      {"cut at a whole offset", [](auto& bytes) { bytes.resize(bytes.size() - 12); }, State::torn},
      {"cut in its header", [](auto& bytes) { bytes.resize(10); }, State::torn},
      {"a byte grown", [](auto& bytes) { bytes.push_back(0); }, State::torn},
      {"an offset changed", [](auto& bytes) { bytes[28] ^= 1; }, State::torn},
      {"empty", [](auto& bytes) { bytes.clear(); }, State::foreign},
      {"another format", [](auto& bytes) { bytes[0] = 'X'; }, State::foreign},
      {"a later version", [](auto& bytes) { bytes[4] = 2; }, State::foreign},
  };
  const std::vector<std::uint8_t> good = SideBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages a fresh copy of the good bytes, so the damage does not add up from case to
    // case.
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    VexloTest::WriteBytes(sideFile, bytes);
    const AttackFile::Result read = Read();
    EXPECT_EQ(read.state, c.state) << read.reason;
    EXPECT_EQ(read.attacks, nullptr);
    EXPECT_FALSE(read.reason.empty());
    // A side file that cannot be trusted says nothing about its level file.
    EXPECT_FALSE(AttackFile::Contradicts(levelFile));
  }
  std::filesystem::remove(sideFile);
  EXPECT_EQ(Read().state, State::missing);
  EXPECT_FALSE(AttackFile::Contradicts(levelFile));
}

// Here the side file stays intact and the level file changes. The level file is 84 bytes long, 4
// for the version and 4 per slot, so byte 20 is the first byte of slot 4, a beat. That case keeps
// the length, so comparing sizes alone would miss it. A cut by 4 bytes leaves a file that still
// has a valid shape, just one slot shorter.
TEST_F(AttackFileTest, ALevelFileCutOrReplacedAfterItsSideFileIsCaught) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> change;
  };
  const Case cases[] = {
      {"cut at a whole slot", [](auto& bytes) { bytes.resize(bytes.size() - 4); }},
      {"cut to its version and one slot", [](auto& bytes) { bytes.resize(8); }},
      {"cut inside a slot", [](auto& bytes) { bytes.resize(bytes.size() - 2); }},
      {"a slot changed, the length kept", [](auto& bytes) { bytes[20] ^= 0x40; }},
      {"another version", [](auto& bytes) { bytes[0] = 2; }},
  };
  const std::vector<std::uint8_t> good = VexloTest::ReadBytes(levelFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = good;
    c.change(bytes);
    VexloTest::WriteBytes(levelFile, bytes);
    EXPECT_TRUE(AttackFile::Contradicts(levelFile));
    // Read still gets the unchanged level in memory, so the mismatch can come only from the bytes
    // on disk.
    EXPECT_EQ(Read().state, State::other_level);
  }
  // Writing the same bytes back ends the contradiction, so the verdict depends on the content and
  // not on when the file was written.
  VexloTest::WriteBytes(levelFile, good);
  EXPECT_FALSE(AttackFile::Contradicts(levelFile));
  std::filesystem::remove(levelFile);
  EXPECT_TRUE(AttackFile::Contradicts(levelFile)) << "a side file without its level file";
}

TEST_F(AttackFileTest, ASideFileOfAnotherLevelsBeatsIsForeign) {
  // The same level file, read as a level of two beats.
  std::vector<float> values(20, 0.0f);
  values[4] = values[8] = 50.0f;
  // The level file on disk still matches, so the state is not other_level. What does not fit is
  // the count: the side file holds three offsets and the level passed in has two beats.
  const AttackFile::Result read = AttackFile::Read(levelFile, Level(values));
  EXPECT_EQ(read.state, State::foreign) << read.reason;
}

}  // namespace
