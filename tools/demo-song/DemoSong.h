#pragma once

#include <cstdint>
#include <vector>

namespace VexloTools {

constexpr int demo_sample_rate = 44100;
constexpr int demo_channels = 2;
constexpr double demo_seconds = 72.0;

// The bundled demo song: a deterministic 120 BPM groove (kick on every beat, snare on two and four,
// off-beat hats, a bass line and a soft pad, with an intro, a breakdown and a fade-out), as
// interleaved 16-bit stereo samples at 44,100 Hz. The same length gives the same samples.
std::vector<std::int16_t> SynthesizeDemoSong(double seconds = demo_seconds);

// The second at which each kick of the song of that length starts, in order: what its attacks are
// measured against.
std::vector<double> DemoKickTimes(double seconds = demo_seconds);

}  // namespace VexloTools
