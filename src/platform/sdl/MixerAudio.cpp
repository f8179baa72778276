#include "platform/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/io/Log.h"

namespace Engine::Sdl {

namespace {

constexpr int sample_rate = 44100;
constexpr int stereo = 2;
// About 23 ms at 44.1 kHz: short enough for hit sounds to feel immediate.
constexpr int buffer_frames = 1024;

}  // namespace

MixerAudio::MixerAudio() {
  if (!Open()) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Over any driver named in the environment too: that one just failed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!Open()) throw std::runtime_error(std::string("Cannot open even the dummy audio driver: ") + SDL_GetError());
    silent = true;
    Log::Warning("No sound device (" + reason + "): running silent on the dummy audio driver");
  }
  const int wanted = MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC;
  if ((Mix_Init(wanted) & wanted) != wanted) {
    Log::Warning(std::string("Some music formats cannot be decoded: ") + Mix_GetError());
  }
  Mix_AllocateChannels(channel_count);
}

bool MixerAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  return Mix_OpenAudio(sample_rate, MIX_DEFAULT_FORMAT, stereo, buffer_frames) == 0;
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (const auto& [file, chunk] : chunks) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  if (music) Mix_FreeMusic(music);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::PlayOneShot(const AudioClip& clip, float volume) {
  auto [slot, isNew] = chunks.try_emplace(clip.File(), nullptr);
  if (isNew) {
    slot->second = Mix_LoadWAV(clip.File().c_str());
    if (!slot->second) Log::Error("Cannot decode the sound " + clip.File().string() + ": " + Mix_GetError());
  }
  if (!slot->second) return;
  const int channel = Mix_PlayChannel(-1, slot->second, 0);
  if (channel >= 0) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }
}

bool MixerAudio::LoadMusic(const std::filesystem::path& file) {
  Mix_Music* loaded = Mix_LoadMUS(file.c_str());
  if (!loaded) {
    Log::Error("Cannot open the music file " + file.string() + ": " + Mix_GetError());
    return false;
  }
  Mix_HaltMusic();
  if (music) Mix_FreeMusic(music);
  music = loaded;
  state = State::Stopped;
  return true;
}

void MixerAudio::PlayMusic() {
  if (state == State::Paused) {
    ResumeMusic();
    return;
  }
  // A track that played to its end starts again.
  if (state == State::Empty || IsMusicPlaying()) return;
  if (Mix_PlayMusic(music, 1) != 0) {
    Log::Error(std::string("Cannot play the music: ") + Mix_GetError());
    return;
  }
  state = State::Started;
}

void MixerAudio::PauseMusic() {
  if (state != State::Started) return;
  Mix_PauseMusic();
  state = State::Paused;
}

void MixerAudio::ResumeMusic() {
  if (state != State::Paused) return;
  Mix_ResumeMusic();
  state = State::Started;
}

void MixerAudio::StopMusic() {
  if (state == State::Empty) return;
  Mix_HaltMusic();
  state = State::Stopped;
}

bool MixerAudio::IsMusicPlaying() const { return state == State::Started && Mix_PlayingMusic() != 0; }

double MixerAudio::MusicPosition() const {
  if (state == State::Empty || state == State::Stopped) return 0.0;
  return std::max(0.0, Mix_GetMusicPosition(music));
}

}  // namespace Engine::Sdl
