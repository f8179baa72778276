// vexlo-demo-song: writes the bundled demo song as a 16-bit stereo WAV file.
#include <cstdio>
#include <exception>
#include <string>

#include "DemoSong.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: vexlo-demo-song OUT.wav [SECONDS]\n", stderr);
    return 1;
  }
  try {
    // std::stod throws when the text does not start with a number, which ends in the handler below
    // with exit code 1.
    const double seconds = argc == 3 ? std::stod(argv[2]) : VexloTools::demo_seconds;
    // Negating the accepted range also turns away NaN, which std::stod can return and which fails
    // both comparisons.
    if (!(seconds > 0.0 && seconds <= 600.0)) {
      std::fputs("vexlo-demo-song: SECONDS must be above 0 and at most 600\n", stderr);
      return 1;
    }
    const auto samples = VexloTools::SynthesizeDemoSong(seconds);
    VexloTools::WriteWav16(argv[1], VexloTools::demo_sample_rate, VexloTools::demo_channels, samples);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexlo-demo-song: %s\n", error.what());
    return 1;
  }
  return 0;
}
