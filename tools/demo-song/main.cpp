// vexlo-demo-song: writes the bundled demo song as a 16-bit stereo WAV file, and beside it (the same
// name with ".kicks" for ".wav") the second each of its kicks starts, one a line.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "DemoSong.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: vexlo-demo-song OUT.wav [SECONDS]\n", stderr);
    return 1;
  }
  try {
    const double seconds = argc == 3 ? std::stod(argv[2]) : VexloTools::demo_seconds;
    if (!(seconds > 0.0 && seconds <= 600.0)) {
      std::fputs("vexlo-demo-song: SECONDS must be above 0 and at most 600\n", stderr);
      return 1;
    }
    const auto samples = VexloTools::SynthesizeDemoSong(seconds);
    VexloTools::WriteWav16(argv[1], VexloTools::demo_sample_rate, VexloTools::demo_channels, samples);
    const std::string kicksPath = std::filesystem::path(argv[1]).replace_extension(".kicks").string();
    std::ofstream kicks(kicksPath);
    char line[32];
    for (const double kick : VexloTools::DemoKickTimes(seconds)) {
      std::snprintf(line, sizeof line, "%.6f\n", kick);
      kicks << line;
    }
    if (!kicks.flush()) {
      std::fprintf(stderr, "vexlo-demo-song: cannot write %s\n", kicksPath.c_str());
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexlo-demo-song: %s\n", error.what());
    return 1;
  }
  return 0;
}
