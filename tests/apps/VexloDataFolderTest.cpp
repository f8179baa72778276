// The game on a data folder that takes no write: read-only (with and without a settings file it
// cannot read or set aside) or full. Songs still play, with or without a conversion, and the folder
// is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameWindowTest.h"
#include "SongFixture.h"
#include "support/RunProgram.h"
#include "support/ScopedEnv.h"
#include "support/SmallDisk.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

enum class Folder { read_only, read_only_bad_settings, full };

struct DataFolderCase {
  const char* name;
  Folder folder;
  const char* song;  // the name decides: a WAV as it is, an OGG converted
};

class VexloDataFolderTest : public VexloTest::GameWindowTest, public ::testing::WithParamInterface<DataFolderCase> {};

TEST_P(VexloDataFolderTest, ASongStillPlaysAndTheFolderIsLeftAsItWas) {
  const DataFolderCase& c = GetParam();
  ASSERT_FALSE(server.Display().empty());
  VexloTest::SmallDisk disk(64 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Problem();
  const VexloTest::ScopedEnv dataOnDisk{"VEXLO_DATA_DIR", disk.Path().string()};

  const std::string wav = data.File("song.wav");
  VexloTest::WriteWav(wav, 44100, 2, VexloTest::TestSong(44100, 2, 4.0));
  std::string song = wav;
  if (std::string(c.song).ends_with(".ogg")) {
    song = data.File(c.song);
    ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(wav, song, {"-c:a", "libvorbis"}));
  }
  if (c.folder == Folder::read_only_bad_settings) std::ofstream(disk.File("game_data")) << "not json";
  if (c.folder == Folder::full) disk.Fill();
  // The files and their sizes (an empty folder made on a full disk costs nothing).
  const auto before = [&] {
    std::string listing;
    for (const auto& entry : fs::recursive_directory_iterator(disk.Path()))
      if (entry.is_regular_file()) listing += entry.path().string() + ":" + std::to_string(entry.file_size()) + " ";
    return listing;
  };
  const std::string listed = before();
  const std::string settings = Text(disk.File("game_data"));
  if (c.folder != Folder::full) disk.MakeReadOnly();

  // Bounded: a song that does not play leaves the game in its lobby.
  const auto run = VexloTest::RunProgram(
      "timeout", "120 " + VexloTest::Quoted(VEXLO_GAME) + " --autoplay " + VexloTest::Quoted(song));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("autoplay: balls "), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Ffmpeg is not loaded."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("go to play ..."), std::string::npos) << run.output;
  if (c.folder == Folder::read_only_bad_settings) {
    EXPECT_NE(run.output.find("left in place"), std::string::npos) << run.output;
  }
  EXPECT_EQ(before(), listed);
  EXPECT_EQ(Text(disk.File("game_data")), settings);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, VexloDataFolderTest,
    ::testing::Values(DataFolderCase{"ReadOnlyWav", Folder::read_only, "song.wav"},
                      DataFolderCase{"ReadOnlyOgg", Folder::read_only, "song.ogg"},
                      DataFolderCase{"ReadOnlyBadSettingsOgg", Folder::read_only_bad_settings, "song.ogg"},
                      DataFolderCase{"FullOgg", Folder::full, "song.ogg"}),
    [](const ::testing::TestParamInfo<DataFolderCase>& info) { return std::string(info.param.name); });

}  // namespace
