#include "DemoSong.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace VexloTools {
namespace {

constexpr double beat_seconds = 0.5;  // 120 BPM
constexpr double two_pi = 2.0 * std::numbers::pi;

// Song sections, in seconds.
constexpr double intro_end = 8.0;         // kick and pad only
constexpr double breakdown_start = 40.0;  // bass and pad, no drums
constexpr double breakdown_end = 48.0;
constexpr double fade_seconds = 4.0;

// A1, C2, D2, E2, G2: one bass note per beat over a four-bar phrase.
constexpr std::array<double, 16> bass_line = {55.0, 55.0, 65.41, 55.0, 73.42, 73.42, 65.41, 82.41,
                                              55.0, 55.0, 65.41, 98.0, 82.41, 73.42, 65.41, 55.0};
constexpr std::array<double, 3> pad_chord = {220.0, 261.63, 329.63};  // A minor

// Deterministic noise for the snare and hats: xorshift, the same on every machine.
class Noise {
 public:
  double Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
  }

 private:
  std::uint64_t state = 0x9e3779b97f4a7c15ull;
};

// Drums everywhere but in the breakdown.
bool DrumsAt(double t) { return t < breakdown_start || t >= breakdown_end; }

double Kick(double sinceBeat) {
  // A sine swept from 120 Hz down to 45 Hz; the phase is the integral of the sweep.
  const double sweep = 0.04;
  const double phase = two_pi * (45.0 * sinceBeat + 75.0 * sweep * (1.0 - std::exp(-sinceBeat / sweep)));
  return 0.85 * std::exp(-sinceBeat / 0.16) * std::sin(phase);
}

double Bass(double t, double sinceBeat, int beat) {
  const double frequency = bass_line[static_cast<std::size_t>(beat) % bass_line.size()];
  const double phase = two_pi * frequency * t;
  const double tone = std::sin(phase) + 0.45 * std::sin(2.0 * phase) + 0.2 * std::sin(3.0 * phase);
  const double envelope = std::min(1.0, sinceBeat / 0.01) * std::exp(-sinceBeat / 0.35);
  return 0.22 * tone * envelope;
}

double Pad(double t) {
  double sum = 0.0;
  for (double frequency : pad_chord) sum += std::sin(two_pi * frequency * t);
  const double swell = 0.75 + 0.25 * std::sin(two_pi * t / 8.0);
  return 0.035 * swell * sum;
}

}  // namespace

std::vector<std::int16_t> SynthesizeDemoSong(double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * demo_sample_rate);
  std::vector<std::int16_t> samples(frames * demo_channels);
  Noise noise;
  double hatState = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / demo_sample_rate;
    const int beat = static_cast<int>(t / beat_seconds);
    const double sinceBeat = t - beat * beat_seconds;
    const double sinceOffBeat = std::fmod(t + beat_seconds / 2.0, beat_seconds);
    const bool breakdown = !DrumsAt(t);
    const bool drums = !breakdown;
    const bool band = t >= intro_end;

    double centre = Pad(t);
    if (drums) centre += Kick(sinceBeat);
    if (band) centre += Bass(t, sinceBeat, beat) * (drums ? std::min(1.0, 0.4 + sinceBeat * 4.0) : 1.0);

    double hatLeft = 0.0;
    double hatRight = 0.0;
    const double white = noise.Next();
    if (band && drums) {
      // A first difference of white noise keeps the hat bright.
      const double bright = white - hatState;
      const double hat = 0.09 * std::exp(-sinceOffBeat / 0.03) * bright;
      hatLeft = hat * 0.7;
      hatRight = hat;
      if (beat % 2 == 1)
        centre += 0.28 * std::exp(-sinceBeat / 0.07) * (0.6 * white + 0.4 * std::sin(two_pi * 185.0 * t));
    }
    hatState = white;

    double gain = std::min(1.0, t / 1.0);
    gain *= std::clamp((seconds - t) / fade_seconds, 0.0, 1.0);
    const double left = std::clamp((centre + hatLeft) * gain, -1.0, 1.0);
    const double right = std::clamp((centre + hatRight) * gain, -1.0, 1.0);
    samples[2 * i] = static_cast<std::int16_t>(std::lround(left * 32000.0));
    samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(right * 32000.0));
  }
  return samples;
}

std::vector<double> DemoKickTimes(double seconds) {
  std::vector<double> kicks;
  const auto frames = static_cast<std::size_t>(seconds * demo_sample_rate);
  // A kick starts on the first sample of each beat the drums play.
  for (int beat = 0;; ++beat) {
    const auto first = static_cast<std::size_t>(std::ceil(beat * beat_seconds * demo_sample_rate));
    if (first >= frames) break;
    const double t = static_cast<double>(first) / demo_sample_rate;
    if (DrumsAt(t)) kicks.push_back(t);
  }
  return kicks;
}

}  // namespace VexloTools
