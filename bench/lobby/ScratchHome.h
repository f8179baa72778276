#pragma once

#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

namespace VexloBench {

// The benchmark's own home folder, removed when it ends: the demo groove of the given length as an
// OGG (Vorbis) in its Music folder, the game's data folder and the converter's folder. From its
// making on, HOME and the game's data folder point into it for the rest of the process, so the
// song browser opens on that Music folder and the level cache is the benchmark's own.
class ScratchHome {
 public:
  // Encodes the song with the ffmpeg command line; Ready() is false when that cannot be done.
  explicit ScratchHome(double songSeconds);

  bool Ready() const { return problem.empty(); }
  // Why the song could not be made.
  const std::string& Problem() const { return problem; }

  std::filesystem::path Song() const { return root.Path() / "home" / "Music" / "song.ogg"; }
  std::filesystem::path Converted() const { return root.Path() / "converted"; }
  std::filesystem::path Levels() const { return root.Path() / "data" / "levels"; }
  // A scratch file outside the home, for other programs' output.
  std::filesystem::path File(const std::string& name) const { return root.Path() / name; }

 private:
  VexloTest::ScratchFolder root{"vexlo-bench-lobby"};
  std::string problem;
};

}  // namespace VexloBench
