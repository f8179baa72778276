/*
 * Lays out the scratch folders, points the process's environment into them, then synthesizes a WAV
 * and has ffmpeg turn it into the OGG. A missing ffmpeg or a failed encoding leaves its reason in
 * problem, the string that Ready() tests.
 */
#include "ScratchHome.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "DemoSong.h"
#include "SongFixture.h"
#include "WavWriter.h"
#include "platform/core/io/DataFolders.h"

namespace VexloBench {

namespace fs = std::filesystem;

ScratchHome::ScratchHome(double songSeconds) {
  fs::create_directories(Song().parent_path());
  fs::create_directories(Converted());
  ::setenv("HOME", (root.Path() / "home").c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv(Engine::DataFolders::privateDataVariable, (root.Path() / "data").c_str(), 1);

  // This runs before the synthesis, so no song is computed when nothing could encode it.
  if (VexloTest::RunTool({"ffmpeg", "-version"}) != 0) {
    problem =
        "the ffmpeg command line is missing (Debian's package ffmpeg, see scripts/install-deps.sh): it makes "
        "the benchmark's OGG and is the figure ours is held against";
    return;
  }
  const std::string wav = File("source.wav").string();
  VexloTools::WriteWav16(wav, VexloTools::demo_sample_rate, VexloTools::demo_channels,
                         VexloTools::SynthesizeDemoSong(songSeconds));
  // FFmpeg's own Vorbis encoder is the stand-in for a build without libvorbis.
  const std::vector<std::vector<std::string>> encoders{{"-c:a", "libvorbis", "-q:a", "5"},
                                                       {"-c:a", "vorbis", "-strict", "experimental"}};
  bool encoded = false;
  for (const auto& options : encoders) {
    // The first encoder that works ends the loop, so encoded is false only when both failed.
    if ((encoded = VexloTest::EncodeWithFfmpeg(wav, Song().string(), options))) break;
  }
  // The WAV only feeds the encoder and goes whether or not that succeeded.
  fs::remove(wav);
  if (!encoded) problem = "ffmpeg could not encode the song as Vorbis";
}

}  // namespace VexloBench
