#include "level/analysis/OnsetDetector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "level/analysis/Simd.h"

namespace Pelk::Vexlo {
namespace {

// Seconds: the energy windows either side of a boundary (the whole signal's, the highs'), how far
// a peak must stand highest, and the reach of the mean it must stand out above, each side.
constexpr double whole_window_seconds = 0.023;
constexpr double highs_window_seconds = 0.012;
constexpr double peak_seconds = 0.03;
constexpr double mean_seconds = 0.1;
// A boundary is an onset when its score tops this margin plus this multiple of the mean around it.
constexpr float score_margin = 0.6f;
constexpr float mean_factor = 1.5f;
// Spans after and before a boundary that find an onset's time within its hop.
constexpr int refine_after_spans = 4;
constexpr int refine_before_spans = 8;
// Each band's weight in an onset's strength, which chooses between onsets: the highs' growth marks
// an attack more surely than the whole signal's, where held bass notes sway. (Finding onsets weighs
// the bands alike: the highs of steady noise sway too much for that.)
constexpr float strength_weights[] = {1.0f, 2.0f};
// Each band's energy floor, as the level of a steady signal in dB below full scale: quieter changes
// do not count, and a song fading in has its attack where it becomes audible. The first difference
// of music is weaker than the music, so its floor lies lower.
constexpr double whole_floor_db = -55.0;
constexpr double highs_floor_db = -67.0;
// Samples are scaled down by 16 before squaring (the highs take the difference of scaled samples),
// so that 128 squares add up in 32 bits.
constexpr int energy_shift = 4;
constexpr std::size_t squares_per_sum = 128;
constexpr std::size_t batch_spans = 64;

int Hops(double seconds, int sampleRate) {
  return std::max(1, static_cast<int>(std::lround(seconds * sampleRate / OnsetDetector::hop_frames)));
}

// log2 to about 1e-4, on the bits of the float: one per band and hop, where the library's would
// cost as much as the rest of the work.
float FastLog2(float x) {
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const auto exponent = static_cast<float>(static_cast<int>(bits >> 23) - 127);
  const float m = std::bit_cast<float>((bits & 0x007fffffu) | 0x3f800000u);
  const float poly = -1.7417939f + (2.8212026f + (-1.4699568f + (0.44717955f - 0.056570851f * m) * m) * m) * m;
  return exponent + poly;
}

// The floor of a window of `samples` squares, scaled as the squares are.
float Floor(double decibels, double samples) {
  const double fullScale = 32768.0 / static_cast<double>(1 << energy_shift);
  // A sine at full scale has a mean square of half its peak's square.
  return static_cast<float>(samples * fullScale * fullScale * 0.5 * std::pow(10.0, decibels / 10.0));
}

std::int16_t SampleAt(const std::uint8_t* bytes, std::size_t i) {
  if constexpr (std::endian::native == std::endian::little) {
    std::int16_t sample;
    std::memcpy(&sample, bytes + 2 * i, sizeof sample);
    return sample;
  } else {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
  }
}

std::int32_t WholeSquare(std::int16_t sample) {
  const auto v = static_cast<std::int16_t>(sample >> energy_shift);
  return v * v;
}

std::int32_t HighsSquare(std::int16_t sample, std::int16_t previous) {
  const auto d = static_cast<std::int16_t>((sample >> energy_shift) - (previous >> energy_shift));
  return d * d;
}

// The energies of `spans` spans of `perSpan` samples from sample `from` of `bytes` on, each
// measured over its first `measured` samples, each sample's channel's previous one `channels`
// before it (so `from` is at least `channels`).
VEXLO_WIDEST_SIMD
void SpanEnergies(const std::uint8_t* bytes, std::size_t from, std::size_t spans, std::size_t perSpan,
                  std::size_t measured, std::size_t channels, std::uint64_t* whole, std::uint64_t* highs) {
  for (std::size_t k = 0; k < spans; ++k) {
    const std::size_t first = from + k * perSpan;
    std::uint64_t spanWhole = 0;
    std::uint64_t spanHighs = 0;
    for (std::size_t start = first; start < first + measured; start += squares_per_sum) {
      const std::size_t end = std::min(first + measured, start + squares_per_sum);
      std::int32_t w = 0;
      std::int32_t h = 0;
      for (std::size_t i = start; i < end; ++i) {
        const std::int16_t sample = SampleAt(bytes, i);
        w += WholeSquare(sample);
        h += HighsSquare(sample, SampleAt(bytes, i - channels));
      }
      spanWhole += static_cast<std::uint32_t>(w);
      spanHighs += static_cast<std::uint32_t>(h);
    }
    whole[k] = spanWhole;
    highs[k] = spanHighs;
  }
}

std::size_t PowerOfTwoAtLeast(std::size_t n) { return std::bit_ceil(std::max<std::size_t>(n, 1)); }

}  // namespace

OnsetDetector::OnsetDetector(int sampleRate, int channels)
    : sampleRate(std::max(1, sampleRate)),
      channels(std::max(1, channels)),
      windowHops{Hops(whole_window_seconds, this->sampleRate), Hops(highs_window_seconds, this->sampleRate)},
      widestSpans(spans_per_hop * std::max(windowHops[0], windowHops[1])),
      peakReach(Hops(peak_seconds, this->sampleRate)),
      meanReach(std::max(peakReach, Hops(mean_seconds, this->sampleRate))),
      history(static_cast<std::size_t>(this->channels), 0) {
  const double decibels[band_count] = {whole_floor_db, highs_floor_db};
  for (int band = 0; band < band_count; ++band) {
    const double samples = static_cast<double>(windowHops[band]) * spans_per_hop * measured_frames * this->channels;
    floors[band] = Floor(decibels[band], samples);
    // Before the song: silence, so a song that starts loud starts with an onset.
    levels[band].assign(PowerOfTwoAtLeast(static_cast<std::size_t>(windowHops[band] + 1)), FastLog2(floors[band]));
  }
  // The judged hop lies meanReach hops behind the newest scored one; its neighbours' windows reach
  // a hop and a window further back.
  spanEnergies.assign(
      PowerOfTwoAtLeast(static_cast<std::size_t>(spans_per_hop * (meanReach + 2) + 3 * widestSpans + 8)), Energies{});
  scores.assign(PowerOfTwoAtLeast(static_cast<std::size_t>(2 * meanReach + 2)), 0.0f);
  weightedScores.assign(scores.size(), 0.0f);
  meanWeight = mean_factor / static_cast<float>(2 * meanReach + 1);
}

void OnsetDetector::Feed(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  if (oddByte && !bytes.empty()) {
    const auto sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(pendingByte | bytes[0] << 8));
    AddSample(sample, ThroughHistory(sample));
    oddByte = false;
    at = 1;
  }
  const std::uint8_t* data = bytes.data() + at;
  const std::size_t count = (bytes.size() - at) / 2;
  const auto perChannel = static_cast<std::size_t>(channels);
  const auto perSpan = static_cast<std::size_t>(span_frames * channels);
  std::size_t i = 0;
  // The first sample of each channel reaches back into the last piece.
  for (; i < count && i < perChannel; ++i) {
    const std::int16_t sample = SampleAt(data, i);
    AddSample(sample, ThroughHistory(sample));
  }
  // The rest of the span under way one by one, then whole spans a batch at a time, then the start
  // of the next span.
  for (; i < count && spanSamples != 0; ++i) AddSample(SampleAt(data, i), SampleAt(data, i - perChannel));
  while (count - i >= perSpan) {
    const std::size_t batch = std::min((count - i) / perSpan, batch_spans);
    std::uint64_t whole[batch_spans];
    std::uint64_t highs[batch_spans];
    SpanEnergies(data, i, batch, perSpan, perSpan / 2, perChannel, whole, highs);
    for (std::size_t k = 0; k < batch; ++k) {
      span = {whole[k], highs[k]};
      EndSpan();
    }
    i += batch * perSpan;
  }
  for (; i < count; ++i) AddSample(SampleAt(data, i), SampleAt(data, i - perChannel));
  if (count > perChannel) {
    for (std::size_t c = 0; c < perChannel; ++c) history[c] = SampleAt(data, count - perChannel + c);
    historyAt = 0;
  }
  if (at + 2 * count < bytes.size()) {
    oddByte = true;
    pendingByte = bytes.back();
  }
}

std::int16_t OnsetDetector::ThroughHistory(std::int16_t sample) {
  const std::int16_t previous = history[historyAt];
  history[historyAt] = sample;
  historyAt = historyAt + 1 == history.size() ? 0 : historyAt + 1;
  return previous;
}

void OnsetDetector::AddSample(std::int16_t sample, std::int16_t previous) {
  if (spanSamples < measured_frames * channels) {
    span[0] += static_cast<std::uint32_t>(WholeSquare(sample));
    span[1] += static_cast<std::uint32_t>(HighsSquare(sample, previous));
  }
  if (++spanSamples == span_frames * channels) EndSpan();
}

void OnsetDetector::EndSpan() {
  // The ring holds running totals: the energy of the spans before each span, so any window's sum
  // is a difference of two entries (exact in unsigned arithmetic, wrapping or not).
  const std::size_t mask = spanEnergies.size() - 1;
  const Energies& before = spanEnergies[static_cast<std::size_t>(spans) & mask];
  Energies& next = spanEnergies[static_cast<std::size_t>(spans + 1) & mask];
  for (int band = 0; band < band_count; ++band) next[band] = before[band] + span[band];
  span = {};
  spanSamples = 0;
  ++spans;
  if (spans >= spans_per_hop * hops + widestSpans) ScoreHop();
}

std::uint64_t OnsetDetector::SpanSum(int band, std::int64_t first, int count) const {
  const std::size_t mask = spanEnergies.size() - 1;
  const auto total = [&](std::int64_t at) {
    return at <= 0 ? std::uint64_t{0} : spanEnergies[static_cast<std::size_t>(at) & mask][band];
  };
  return total(first + count) - total(first);
}

void OnsetDetector::ScoreHop() {
  const std::int64_t boundary = spans_per_hop * hops;
  float score = 0.0f;
  float weighted = 0.0f;
  for (int band = 0; band < band_count; ++band) {
    // The window before this boundary is the one after the boundary a window back, whose level
    // the ring still holds.
    std::vector<float>& ring = levels[band];
    const std::size_t mask = ring.size() - 1;
    const float level =
        FastLog2(static_cast<float>(SpanSum(band, boundary, spans_per_hop * windowHops[band])) + floors[band]);
    const float growth = std::max(0.0f, level - ring[static_cast<std::size_t>(hops - windowHops[band]) & mask]);
    score += growth;
    weighted += strength_weights[band] * growth;
    ring[static_cast<std::size_t>(hops) & mask] = level;
  }
  const std::size_t mask = scores.size() - 1;
  weightedScores[static_cast<std::size_t>(hops) & mask] = weighted;
  // The mean runs over the newest 2 meanReach + 1 scores.
  const std::int64_t leaving = hops - (2 * meanReach + 1);
  if (leaving >= 0) scoreSum -= static_cast<double>(scores[static_cast<std::size_t>(leaving) & mask]);
  scores[static_cast<std::size_t>(hops) & mask] = score;
  scoreSum += static_cast<double>(score);
  ++hops;
  if (hops > meanReach) Judge(hops - 1 - meanReach);
}

void OnsetDetector::Judge(std::int64_t hop) {
  const std::size_t mask = scores.size() - 1;
  const auto scoreAt = [&](std::int64_t at) { return at < 0 ? 0.0f : scores[static_cast<std::size_t>(at) & mask]; };
  const float score = scoreAt(hop);
  if (score <= score_margin + meanWeight * static_cast<float>(scoreSum)) return;
  // The earliest of equal scores wins; a later one must be strictly higher to take over.
  for (std::int64_t at = hop - peakReach; at < hop; ++at) {
    if (scoreAt(at) >= score) return;
  }
  for (std::int64_t at = hop + 1; at <= hop + peakReach; ++at) {
    if (scoreAt(at) > score) return;
  }
  // A loud attack stands out more than a soft one of the same growth: the strength weighs the
  // score by how far the whole signal after it lies above its floor.
  const float loudness =
      FastLog2(static_cast<float>(SpanSum(0, spans_per_hop * hop, spans_per_hop * windowHops[0])) + floors[0]) -
      FastLog2(floors[0]);
  onsets.push_back({static_cast<double>(FinestBoundary(hop)) * span_frames / sampleRate,
                    weightedScores[static_cast<std::size_t>(hop) & mask] * loudness});
}

std::int64_t OnsetDetector::FinestBoundary(std::int64_t hop) const {
  // The hop's windows score alike for every boundary a little before a sharp onset; short ones
  // peak where its energy comes in.
  const std::int64_t centre = spans_per_hop * hop;
  std::int64_t best = centre;
  float bestScore = -1.0f;
  for (std::int64_t at = std::max<std::int64_t>(0, centre - spans_per_hop + 1); at < centre + spans_per_hop; ++at) {
    float score = 0.0f;
    for (int band = 0; band < band_count; ++band) {
      const float floor = floors[band] / static_cast<float>(spans_per_hop * windowHops[band]);
      const float after = static_cast<float>(SpanSum(band, at, refine_after_spans)) / refine_after_spans;
      const float before =
          static_cast<float>(SpanSum(band, at - refine_before_spans, refine_before_spans)) / refine_before_spans;
      score += std::max(0.0f, FastLog2(after + floor) - FastLog2(before + floor));
    }
    if (score > bestScore) {
      bestScore = score;
      best = at;
    }
  }
  return best;
}

void OnsetDetector::Finish() {
  if (spanSamples > 0) EndSpan();
  // Silence behind the song lets every boundary up to its end be scored and judged.
  for (int i = 0; i < spans_per_hop * (meanReach + 2) + widestSpans; ++i) EndSpan();
}

}  // namespace Pelk::Vexlo
