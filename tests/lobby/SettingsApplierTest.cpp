/*
 * Changes player settings and checks that they reach the audio backend, the window, the render
 * world and the sound switch. Each case builds an App, whose scene holds the app-wide objects, and
 * then goes on changing settings through the fixture's own PlayerSettings. Values set before the
 * App exists test what is applied at start; values set after it test that changes are followed,
 * with no step in between. The store behind the settings is shared by the whole process, so the
 * fixture resets it around each case.
 */
#include "lobby/SettingsApplier.h"

#include <gtest/gtest.h>

#include "ScriptedPlugin.h"
#include "SettingsFolder.h"
#include "framework/singletons/SimpleGameAudios.h"
#include "lobby/AppObjects.h"
#include "lobby/GameData.h"
#include "lobby/PlayerSettings.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/object/Scene.h"
#include "platform/host/Host.h"
#include "platform/render/RenderWorld.h"

namespace Pelk::Vexlo {
namespace {

using LobbyTest::SettingsFolder;
using PelkGame::Framework::SimpleGameAudios;

constexpr const char* scene_path = "Vexlo/Scenes/Lobby";
constexpr float frame = 1.0f / 60.0f;

// The app-wide objects in a scene of their own, loaded and stepped once.
class App {
 public:
  // The scene must be registered under its path before Load can ask for it.
  App() {
    runtime.RegisterScene(scene_path, [](Engine::Scene& scene) { AppObjects::Build(scene); });
    Load();
  }
  void Load() {
    runtime.LoadScene(scene_path);
    runtime.Step(frame);
  }
  Engine::AudioBackend& Audio() { return host.Audio().Backend(); }

  // Declared before the host, so the scripted Java environment is current before the host is built
  // and is destroyed after it.
  LobbyTest::ScriptedPlugin plugin;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
};

class SettingsApplierTest : public testing::Test {
 protected:
  // Has to run before anything touches GameData, which is bound to its file once per process.
  static void SetUpTestSuite() { SettingsFolder::Prepare(); }
  void SetUp() override { SettingsFolder::Reset(); }
  void TearDown() override { SettingsFolder::Reset(); }

  PlayerSettings settings;
};

TEST_F(SettingsApplierTest, TheSavedVolumesAndFullscreenApplyAtStartAndEveryChangeAtOnce) {
  // No App exists yet, so these values can reach the audio and the window only by being read at
  // start.
  settings.SetMusicVolume(40);
  settings.SetEffectsVolume(70);
  settings.SetFullscreen(true);
  App app;
  EXPECT_FLOAT_EQ(app.Audio().MusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(app.Audio().EffectsVolume(), 0.7f);
  EXPECT_TRUE(app.runtime.GetWindow().IsFullscreen());

  settings.SetMusicVolume(100);
  settings.SetEffectsVolume(25);
  settings.SetFullscreen(false);
  EXPECT_FLOAT_EQ(app.Audio().MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(app.Audio().EffectsVolume(), 0.25f);
  EXPECT_FALSE(app.runtime.GetWindow().IsFullscreen());
  // Plays a real clip to show that the backend's volume of 25 out of 100 also reaches sounds
  // started by key.
  SimpleGameAudios::Instance()->PlayOneShot("hit_2");
  ASSERT_EQ(app.host.Audio().Headless().Plays().size(), 1u);
  EXPECT_FLOAT_EQ(app.host.Audio().Headless().Plays()[0].volume, 0.25f) << "the keyed sounds are heard at it";

  // A scene loaded again brings a copy along, which neither applies nor follows anything.
  app.runtime.GetWindow().SetFullscreen(true);
  // The window was just made fullscreen directly while the saved setting is still false. If the
  // second copy applied the settings, the window would leave fullscreen.
  app.Load();
  // Counted after the load, so the comparison below covers the volume change alone.
  const int changes = app.runtime.DefaultWindow().Changes();
  settings.SetEffectsVolume(50);
  EXPECT_EQ(app.runtime.DefaultWindow().Changes(), changes) << "a volume changes no window";
  EXPECT_TRUE(app.runtime.GetWindow().IsFullscreen()) << "a scene load applies nothing again";
  EXPECT_FLOAT_EQ(app.Audio().EffectsVolume(), 0.5f);
}

// The render world carries the choice to the window's renderer, which multisamples by it.
TEST_F(SettingsApplierTest, TheAntialiasingChoiceReachesTheRenderWorldAtStartAndAtEveryChange) {
  using Antialiasing = Engine::RenderWorld::Antialiasing;
  using Choice = PlayerSettings::Antialiasing;
  settings.SetAntialiasing(Choice::Off);
  App app;
  const auto& world = *app.runtime.FindSystem<Engine::RenderWorld>();
  EXPECT_EQ(world.GetAntialiasing(), Antialiasing::Off);
  // Starts from Off and ends on it, so each round is a real change. The first entry names
  // std::pair to give the braced ones their type.
  for (const auto& [choice, expected] : {std::pair{Choice::On, Antialiasing::On},
                                         {Choice::Auto, Antialiasing::Auto},
                                         {Choice::Off, Antialiasing::Off}}) {
    settings.SetAntialiasing(choice);
    EXPECT_EQ(world.GetAntialiasing(), expected);
  }
}

TEST_F(SettingsApplierTest, TheSoundSwitchAndTheEffectsVolumeAgree) {
  App app;
  GameData& data = GameData::Instance();
  // The volume drives the switch here: 0 turns the sound off and mutes the keyed sounds, and 30
  // undoes both.
  settings.SetEffectsVolume(0);
  EXPECT_FALSE(data.GetSound()) << "no effects volume: the sound is off";
  EXPECT_TRUE(SimpleGameAudios::Instance()->mute);
  settings.SetEffectsVolume(30);
  EXPECT_TRUE(data.GetSound()) << "raised again: on";
  EXPECT_FALSE(SimpleGameAudios::Instance()->mute);

  // Now the switch is used on its own. It must not write 0 into the volume, or switching back on
  // could not return to 30.
  data.SetSound(false);
  EXPECT_EQ(settings.EffectsVolume(), 30) << "switched off, the volume is kept for the way back";
  data.SetSound(true);
  EXPECT_EQ(settings.EffectsVolume(), 30);

  settings.SetEffectsVolume(0);
  // There is no earlier volume to return to, as it was set to 0 by hand, and sound on at 0 would
  // contradict the rule above, so the volume goes to its maximum of 100.
  data.SetSound(true);
  EXPECT_EQ(settings.EffectsVolume(), PlayerSettings::max_volume) << "switched on with no volume: full";
  EXPECT_FLOAT_EQ(app.Audio().EffectsVolume(), 1.0f);
  EXPECT_NE(SettingsFolder::Text().find("\"settings_effects_volume\":\"100\""), std::string::npos)
      << SettingsFolder::Text();
}

}  // namespace
}  // namespace Pelk::Vexlo
