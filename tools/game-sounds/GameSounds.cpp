#include "GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace VexloTools {
namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;
// Fade in over a few milliseconds so no effect starts with a click.
constexpr double attack_seconds = 0.003;

// Samples `seconds` of `voice` (a function of time), scaled so its peak is sound_peak, each end
// faded to silence.
std::vector<std::int16_t> Render(double seconds, const std::function<double(double)>& voice) {
  const auto count = static_cast<std::size_t>(std::lround(seconds * sound_sample_rate));
  std::vector<double> wave(count);
  double peak = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sound_sample_rate;
    const double fade = std::min({1.0, t / attack_seconds, (seconds - t) / attack_seconds});
    wave[i] = voice(t) * fade;
    peak = std::max(peak, std::abs(wave[i]));
  }
  std::vector<std::int16_t> samples(count);
  const double gain = peak > 0.0 ? sound_peak * 32767.0 / peak : 0.0;
  std::transform(wave.begin(), wave.end(), samples.begin(),
                 [gain](double value) { return static_cast<std::int16_t>(std::lround(value * gain)); });
  return samples;
}

}  // namespace

std::vector<std::int16_t> SynthesizeHit() {
  // A fast downward sweep from 3.2 kHz with its octave and a touch of noise: a blade through air.
  std::uint32_t noise = 0x2545f491u;
  return Render(0.12, [&noise](double t) {
    noise = noise * 1664525u + 1013904223u;
    const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    const double phase = two_pi * (1800.0 * t + 1400.0 * 0.03 * (1.0 - std::exp(-t / 0.03)));
    const double tone = std::sin(phase) + 0.4 * std::sin(2.0 * phase);
    return std::exp(-t / 0.035) * (tone + 0.25 * white);
  });
}

std::vector<std::int16_t> SynthesizeLostHealth() {
  // A sine falling from 160 Hz to 50 Hz with a little of its fifth, dying away.
  return Render(0.3, [](double t) {
    const double phase = two_pi * (50.0 * t + 110.0 * 0.08 * (1.0 - std::exp(-t / 0.08)));
    return std::exp(-t / 0.09) * (std::sin(phase) + 0.3 * std::sin(1.5 * phase));
  });
}

std::vector<std::int16_t> SynthesizeEnd() {
  // C6, E6, G6, 0.25 s apart; each note rings on under the next, with a soft octave partial.
  constexpr std::array<double, 3> notes = {1046.5, 1318.5, 1568.0};
  constexpr double note_spacing = 0.25;
  return Render(1.2, [&notes](double t) {
    double sum = 0.0;
    for (std::size_t n = 0; n < notes.size(); ++n) {
      const double since = t - static_cast<double>(n) * note_spacing;
      if (since < 0.0) continue;
      const double onset = std::min(1.0, since / attack_seconds);
      const double phase = two_pi * notes[n] * since;
      sum += onset * std::exp(-since / 0.35) * (std::sin(phase) + 0.2 * std::sin(2.0 * phase));
    }
    return sum;
  });
}

}  // namespace VexloTools
