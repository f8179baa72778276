#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace VexloTools {

constexpr int sound_sample_rate = 44100;
// Peak of every effect as a share of full scale: the demo song peaks near full scale, so an effect
// at about half of it sits over the song without drowning it.
constexpr double sound_peak = 0.5;

// One game sound effect: mono 16-bit samples at 44,100 Hz, the same on every run.
std::vector<std::int16_t> SynthesizeHit();         // a bright slice, 0.12 s
std::vector<std::int16_t> SynthesizeLostHealth();  // a low falling thud, 0.3 s
std::vector<std::int16_t> SynthesizeEnd();         // a rising three-note chime, 1.2 s

}  // namespace VexloTools
