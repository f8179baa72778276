/*
 * Clicks a SoundBtn in a UI scene and asks the headless audio what was played. CreateAudios
 * provides the clip under the key "click" and CreateButton makes a button with that soundKey, so a
 * test that expects sound needs both. Each test runs a frame before its first click.
 */
#include "framework/singletons/SoundBtn.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/singletons/SimpleGameAudios.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/ui/UiScene.h"
#include "platform/ui/widgets/Button.h"

namespace PelkGame::UI {
namespace {

// The middle of the test button, which spans 100 to 200 both ways.
constexpr Engine::Vector2 inside{150.0f, 150.0f};

class SoundBtnTest : public testing::Test {
 protected:
  void CreateAudios() {
    // Open until the method returns, so audioItems is filled within the scope.
    Engine::Runtime::BuildScope build(scene.runtime);
    auto& audios = scene.runtime.CreateObject("audios").AddComponent<Framework::SimpleGameAudios>();
    audios.audioItems = {{"click", std::make_shared<const Engine::AudioClip>("sounds/click.wav")}};
  }
  SoundBtn& CreateButton() {
    SoundBtn& made = scene.Add<SoundBtn>("button", {100.0f, 100.0f, 100.0f, 100.0f});
    made.soundKey = "click";
    return made;
  }

  // The order matters: system is built on this scene's runtime, and audio refers into system.
  UiScene scene;
  Engine::AudioSystem system{scene.runtime};
  Engine::HeadlessAudio& audio = system.Headless();
};

TEST_F(SoundBtnTest, EachClickPlaysItsSound) {
  CreateAudios();
  CreateButton();
  scene.Frame();
  scene.Click(inside);
  scene.Click(inside);
  EXPECT_EQ(audio.PlayCount("click"), 2);
  scene.Click({50.0f, 50.0f});
  EXPECT_EQ(audio.PlayCount("click"), 2);
}

TEST_F(SoundBtnTest, JoinsTheButtonAlreadyOnItsObjectAndKeepsItsListeners) {
  CreateAudios();
  Engine::UI::Button& button = scene.Add<Engine::UI::Button>("button", {100.0f, 100.0f, 100.0f, 100.0f});
  int clicks = 0;
  button.onClick.AddListener([&clicks] { ++clicks; });
  button.GetGameObject().AddComponent<SoundBtn>().soundKey = "click";
  scene.Frame();
  scene.Click(inside);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(audio.PlayCount("click"), 1);
  // One listener is the test's own and the other is SoundBtn's.
  EXPECT_EQ(button.onClick.ListenerCount(), 2u);
}

TEST_F(SoundBtnTest, WithoutTheAudioSingletonAClickPlaysNothing) {
  SoundBtn& sound = CreateButton();
  scene.Frame();
  scene.Click(inside);
  // Called directly as well, so the missing singleton is met without a click too.
  sound.Sound();
  EXPECT_TRUE(audio.Plays().empty());
}

TEST_F(SoundBtnTest, AButtonThatOutlivesItStopsCallingIt) {
  CreateAudios();
  SoundBtn& sound = CreateButton();
  scene.Frame();
  // Fetched while the SoundBtn still exists; the button stays on the object after the removal.
  auto* button = sound.GetComponent<Engine::UI::Button>();
  sound.GetGameObject().RemoveComponent(sound);
  scene.Frame();
  EXPECT_EQ(button->onClick.ListenerCount(), 0u);
  // A listener left behind would now call into a removed component.
  scene.Click(inside);
  EXPECT_TRUE(audio.Plays().empty());
}

}  // namespace
}  // namespace PelkGame::UI
