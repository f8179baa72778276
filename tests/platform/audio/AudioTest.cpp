#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/SoundEmitter.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "support/TempDir.h"

namespace {

using Engine::AudioClip;
using Engine::HeadlessAudio;
using Engine::Runtime;
using namespace std::chrono_literals;

class AudioTest : public testing::Test {
 protected:
  AudioTest() {
    std::filesystem::create_directories(assets.Path() / "sounds");
    std::ofstream(assets.Path() / "sounds" / "hit_2.wav") << "RIFF";
    std::ofstream(assets.File("song.wav")) << "RIFF";
    setenv(Engine::DataFolders::assetVariable, assets.Path().c_str(), 1);
  }
  ~AudioTest() override { unsetenv(Engine::DataFolders::assetVariable); }

  VexloTest::TempDir assets;
  Runtime runtime;
  Engine::AudioSystem system{runtime};
  HeadlessAudio& audio = system.Headless();
};

TEST_F(AudioTest, ClipsComeFromTheAssetFolder) {
  const auto hit = AudioClip::Load("sounds/hit_2.wav");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Name(), "hit_2");
  EXPECT_EQ(hit->File(), assets.Path() / "sounds" / "hit_2.wav");
  Engine::LogCapture log;
  EXPECT_EQ(AudioClip::Load("sounds/missing.wav"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AudioTest, TheEmitterPlaysOverlappingOneShotsUnlessMuted) {
  const auto hit = AudioClip::Load("sounds/hit_2.wav");
  Engine::SoundEmitter& emitter = runtime.CreateObject("audios").AddComponent<Engine::SoundEmitter>();
  emitter.PlayOneShot(*hit);
  emitter.PlayOneShot(*hit, 0.5f);
  EXPECT_EQ(audio.PlayCount("hit_2"), 2);
  EXPECT_EQ(audio.Plays().back().volume, 0.5f);
  emitter.mute = true;
  emitter.PlayOneShot(*hit);
  EXPECT_EQ(audio.PlayCount("hit_2"), 2);
  EXPECT_EQ(audio.PlayCount("end"), 0);
}

TEST(SoundEmitter, OnARuntimeWithoutAnAudioSystemItPlaysNothingAndSaysSoOnce) {
  Runtime runtime;
  Engine::SoundEmitter& emitter = runtime.CreateObject("audios").AddComponent<Engine::SoundEmitter>();
  const AudioClip hit("sounds/hit_2.wav");
  Engine::LogCapture log;
  emitter.PlayOneShot(hit);
  emitter.PlayOneShot(hit);
  EXPECT_EQ(log.Lines().size(), 1u);
  // Sound comes back once a system is there.
  Engine::AudioSystem system(runtime);
  emitter.PlayOneShot(hit);
  EXPECT_EQ(system.Headless().PlayCount("hit_2"), 1);
}

TEST_F(AudioTest, MusicPlaysPausesResumesAndStopsOnTheWallClock) {
  runtime.Wall().Freeze(std::chrono::system_clock::now());
  EXPECT_FALSE(audio.LoadMusic(assets.File("absent.wav")));
  ASSERT_TRUE(audio.LoadMusic(assets.File("song.wav")));
  audio.PlayMusic();
  runtime.Wall().Advance(2s);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 2.0);
  audio.PauseMusic();
  runtime.Wall().Advance(10s);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 2.0);
  audio.ResumeMusic();
  runtime.Wall().Advance(500ms);
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 2.5);
  audio.StopMusic();
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 0.0);
  audio.PlayMusic();
  runtime.Wall().Advance(1s);
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 1.0);
}

}  // namespace
