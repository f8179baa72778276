#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/io/Log.h"

namespace Engine {

bool AudioBackend::LoadMusicSamples(std::vector<std::int16_t> samples, int rate, int channels) {
  std::string problem;
  if (rate < min_sample_rate || rate > max_sample_rate) {
    problem = "a rate of " + std::to_string(rate) + " Hz";
  } else if (channels < 1 || channels > max_channel_count) {
    problem = std::to_string(channels) + " channels";
  } else if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0) {
    problem = std::to_string(samples.size()) + " samples for " + std::to_string(channels) + " channels";
  }
  if (!problem.empty()) {
    Log::Error("Cannot play decoded music of " + problem + "; the loaded track stays");
    return false;
  }
  return UseMusicSamples(std::move(samples), rate, channels);
}

namespace {

float Clamped(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

void AudioBackend::SetMusicVolume(float volume) {
  musicVolume = Clamped(volume);
  ApplyMusicVolume(musicVolume);
}

void AudioBackend::SetEffectsVolume(float volume) {
  effectsVolume = Clamped(volume);
  ApplyEffectsVolume(effectsVolume);
}

}  // namespace Engine
