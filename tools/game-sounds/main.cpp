// vexlo-game-sounds FOLDER: writes the game's sound effects, hit_2.wav, lost_health.wav and end.wav,
// as mono 16-bit WAV files into FOLDER.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "GameSounds.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: vexlo-game-sounds FOLDER\n", stderr);
    return 1;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const auto write = [&folder](const char* name, const std::vector<std::int16_t>& samples) {
      VexloTools::WriteWav16((folder / name).string(), VexloTools::sound_sample_rate, 1, samples);
    };
    write("hit_2.wav", VexloTools::SynthesizeHit());
    write("lost_health.wav", VexloTools::SynthesizeLostHealth());
    write("end.wav", VexloTools::SynthesizeEnd());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexlo-game-sounds: %s\n", error.what());
    return 1;
  }
  return 0;
}
