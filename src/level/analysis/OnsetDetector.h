#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Pelk::Vexlo {

// Finds the music's attacks in a song's samples, fed in order as they are read. Each span of 64
// frames (1.45 ms at 44.1 kHz) gives its energy, measured over its first 32 frames, in two bands:
// the whole signal, which bass and kicks rule, and its first difference per channel, which weighs
// the highs (snares, hats, plucks) in. Every 256 frames (5.8 ms) a boundary is scored by how much each band's energy
// over the next stretch outgrows that over the stretch before (23 ms for the whole signal, whose low notes need a few
// cycles to measure steadily, 12 ms for the highs): the positive part of the log ratio, summed over the bands, so a
// sound that starts from quiet or over a steady one scores alike. An onset is a boundary whose score is the highest
// within 30 ms around it and stands out above the scores around it (a margin plus a multiple of their mean over 0.1 s
// each side); its time is then found to 64 frames, where the same score peaks between its neighbours. The work per
// sample is a few integer operations, so finding the attacks adds little to a level's analysis.
class OnsetDetector {
 public:
  struct Onset {
    double seconds;
    // How much it stands out, to choose between onsets: the boundary's energy growth (log2 units,
    // the highs' weighing double) times the log2 level of the whole signal after it above its floor.
    float strength;
  };

  static constexpr int span_frames = 64;
  // The frames of each span whose energy is measured: the first half. Energies over the windows
  // come out the same for music, at half the work.
  static constexpr int measured_frames = span_frames / 2;
  static constexpr int spans_per_hop = 4;
  static constexpr int hop_frames = span_frames * spans_per_hop;

  // Samples of `channels` interleaved channels at `sampleRate`; both taken as at least 1.
  OnsetDetector(int sampleRate, int channels);

  // The song's next bytes, 16-bit little-endian samples, in pieces of any length (a sample may be
  // split between two calls).
  void Feed(std::span<const std::uint8_t> bytes);
  // Ends the song: the samples fed after the last whole span count as one more, then silence.
  void Finish();
  // The onsets found so far, in time order; all of them once Finish has run.
  const std::vector<Onset>& Onsets() const { return onsets; }

 private:
  static constexpr int band_count = 2;
  // Energies of past spans kept for finding an onset's time: enough for the mean's reach, the
  // windows and a hop either side (a power of two, indexed by mask).
  static constexpr std::size_t span_ring = 512;

  using Energies = std::array<std::uint64_t, band_count>;

  void AddSample(std::int16_t sample, std::int16_t previous);
  // The previous sample of the channel of the stream's next sample, which takes its place.
  std::int16_t ThroughHistory(std::int16_t sample);
  void EndSpan();
  void ScoreHop();
  void Judge(std::int64_t hop);
  // The window sum of `band` over `spans` spans from span `first` on; spans before the song are silent.
  std::uint64_t SpanSum(int band, std::int64_t first, int spans) const;
  // The span boundary near hop boundary `hop` where the score peaks.
  std::int64_t FinestBoundary(std::int64_t hop) const;

  int sampleRate;
  int channels;
  // Per band: the windows either side of a boundary in hops, and the energy floor over them.
  std::array<int, band_count> windowHops{};
  int widestSpans;
  std::array<float, band_count> floors{};
  // In hops: how far a peak must stand highest, and the reach of the mean each side.
  int peakReach;
  int meanReach;
  // The mean's factor over the count it averages.
  float meanWeight = 0.0f;

  // The stream's last sample of each channel, oldest first from historyAt, round the ring.
  std::vector<std::int16_t> history;
  std::size_t historyAt = 0;
  bool oddByte = false;
  std::uint8_t pendingByte = 0;

  int spanSamples = 0;
  Energies span{};
  std::vector<Energies> spanEnergies;
  std::int64_t spans = 0;
  // Per band, by hop: the log level of the window after each boundary.
  std::array<std::vector<float>, band_count> levels;
  std::vector<float> scores;
  // By hop, as `scores`: the score with the strength's band weights.
  std::vector<float> weightedScores;
  double scoreSum = 0.0;
  std::int64_t hops = 0;
  std::vector<Onset> onsets;
};

}  // namespace Pelk::Vexlo
