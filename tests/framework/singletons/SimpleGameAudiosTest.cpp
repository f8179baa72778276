/*
 * Tests playing sounds by key through a singleton component, over a headless audio backend that
 * records preloads and plays. Each test builds the component from a list of items that pair a key
 * with a clip, and most then ask for keys and read back what was played. The backend names a clip
 * after its file without folder and extension, not after the item's key, which tells apart two
 * items that share a key.
 */
#include "framework/singletons/SimpleGameAudios.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame::Framework {
namespace {

std::shared_ptr<const Engine::AudioClip> Clip(const char* file) {
  return std::make_shared<const Engine::AudioClip>(file);
}

class SimpleGameAudiosTest : public testing::Test {
 protected:
  // The scene's items are set before the component awakes, as a scene build does.
  SimpleGameAudios& Create(std::vector<AudioItem> items) {
    // Set-up waits until this scope closes at the return, so the items assigned below are in place
    // when it reads them.
    Engine::Runtime::BuildScope build(runtime);
    SimpleGameAudios& made = runtime.CreateObject("audios").AddComponent<SimpleGameAudios>();
    made.audioItems = std::move(items);
    return made;
  }

  Engine::Runtime runtime;
  // Built on the runtime, so it is declared after it and therefore destroyed before it.
  Engine::AudioSystem system{runtime};
  Engine::HeadlessAudio& audio = system.Headless();
};

TEST_F(SimpleGameAudiosTest, PlaysTheConfiguredClipOnceAtFullVolume) {
  SimpleGameAudios& audios = Create({{"hit_2", Clip("sounds/hit_2.wav")}, {"end", Clip("sounds/end.wav")}});
  // Decoded at set-up, so no frame of play pays for a first decode.
  EXPECT_EQ(audio.Preloads(), (std::vector<std::string>{"hit_2", "end"}));
  audios.PlayOneShot("hit_2");
  EXPECT_EQ(audio.PlayCount("hit_2"), 1);
  EXPECT_EQ(audio.PlayCount("end"), 0);
  ASSERT_EQ(audio.Plays().size(), 1u);
  EXPECT_EQ(audio.Plays()[0].volume, 1.0f);

  audios.PlayOneShot("end");
  audios.PlayOneShot("end");
  EXPECT_EQ(audio.PlayCount("end"), 2);  // overlapping
}

TEST_F(SimpleGameAudiosTest, MutedOrUnknownKeysPlayNothing) {
  Engine::LogCapture log;
  SimpleGameAudios& audios = Create({{"hit_2", Clip("sounds/hit_2.wav")}});
  // Keys are case-sensitive, so this one does not match hit_2.
  audios.PlayOneShot("Hit_2");
  audios.PlayOneShot("missing");
  audios.mute = true;
  audios.PlayOneShot("hit_2");
  EXPECT_TRUE(audio.Plays().empty());
  EXPECT_TRUE(log.Lines().empty());
  // The flag is read at each play, so clearing it takes effect without another set-up.
  audios.mute = false;
  audios.PlayOneShot("hit_2");
  EXPECT_EQ(audio.PlayCount("hit_2"), 1);
}

TEST_F(SimpleGameAudiosTest, AKeyHeldTwiceKeepsTheFirstAndEmptyKeysAreSkipped) {
  Engine::LogCapture log;
  // Three of the four items are unusable: a repeated key, an empty key and a null clip. That
  // matches the three log lines expected, and only first.wav is preloaded.
  SimpleGameAudios& audios = Create({{"hit", Clip("sounds/first.wav")},
                                     {"hit", Clip("sounds/second.wav")},
                                     {"", Clip("sounds/blank.wav")},
                                     {"silent", nullptr}});
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(audio.Preloads(), std::vector<std::string>{"first"});
  audios.PlayOneShot("hit");
  audios.PlayOneShot("");
  audios.PlayOneShot("silent");
  EXPECT_EQ(audio.PlayCount("first"), 1);
  EXPECT_EQ(audio.Plays().size(), 1u);
}

TEST_F(SimpleGameAudiosTest, AddsItsEmitterWhenSetUp) {
  // Even an empty item list must give a complete set-up, with emitter and instance.
  SimpleGameAudios& audios = Create({});
  EXPECT_NE(audios.GetComponent<Engine::SoundEmitter>(), nullptr);
  EXPECT_EQ(SimpleGameAudios::Instance(), &audios);
}

}  // namespace
}  // namespace PelkGame::Framework
