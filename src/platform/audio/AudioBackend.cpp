/*
 * Screens what callers hand over before the virtual hooks see it. Music must pass a test of rate
 * and channel count, and samples one of whole frames, before UseMusicSamples or UseMusicStream
 * takes it over and decides the result; a refusal here returns before either hook runs. Volumes
 * are clamped and stored, then passed to the Apply hooks.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/audio/MusicStream.h"
#include "platform/core/io/Log.h"

namespace Engine {
namespace {

// std::clamp would give NaN back, as comparisons with it are false, so NaN becomes silence first.
float Clamped(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// What is wrong with music of this rate and channel count, or empty when nothing is.
std::string Unplayable(int rate, int channels) {
  if (rate < AudioBackend::min_sample_rate || rate > AudioBackend::max_sample_rate)
    return "a rate of " + std::to_string(rate) + " Hz";
  if (channels < 1 || channels > AudioBackend::max_channel_count) return std::to_string(channels) + " channels";
  return {};
}

}  // namespace

bool AudioBackend::LoadMusicSamples(std::vector<std::int16_t> samples, int rate, int channels) {
  std::string problem = Unplayable(rate, channels);
  // Tested only once Unplayable has passed, since zero channels would make the remainder divide by
  // zero. 7 samples for 2 channels leave 1 over and are refused.
  if (problem.empty() && (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0))
    problem = std::to_string(samples.size()) + " samples for " + std::to_string(channels) + " channels";
  if (!problem.empty()) {
    Log::Error("Cannot play decoded music of " + problem + "; the loaded track stays");
    return false;
  }
  return UseMusicSamples(std::move(samples), rate, channels);
}

bool AudioBackend::LoadMusicStream(std::unique_ptr<MusicStream> stream) {
  if (!stream) {
    Log::Error("Cannot play music from no stream; the loaded track stays");
    return false;
  }
  if (const std::string problem = Unplayable(stream->Rate(), stream->Channels()); !problem.empty()) {
    Log::Error("Cannot play streamed music of " + problem + "; the loaded track stays");
    return false;
  }
  return UseMusicStream(std::move(stream));
}

void AudioBackend::SetMusicVolume(float volume) {
  musicVolume = Clamped(volume);
  ApplyMusicVolume(musicVolume);
}

void AudioBackend::SetEffectsVolume(float volume) {
  effectsVolume = Clamped(volume);
  ApplyEffectsVolume(effectsVolume);
}

}  // namespace Engine
