/*
 * Checks that the antialiasing choice saved in PlayerSettings reaches the RenderWorld of a running
 * host. The choice is saved first, then a scene with the app's objects is loaded and stepped once,
 * then the choice is changed while the scene runs. The settings folder is reset before and after
 * the test, so no saved choice carries over.
 */
#include "lobby/AntialiasingFollower.h"

#include <gtest/gtest.h>

#include "ScriptedPlugin.h"
#include "SettingsFolder.h"
#include "lobby/AppObjects.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/object/Scene.h"
#include "platform/host/Host.h"
#include "platform/render/RenderWorld.h"

namespace Pelk::Vexlo {
namespace {

using Antialiasing = Engine::RenderWorld::Antialiasing;
using Choice = PlayerSettings::Antialiasing;
using LobbyTest::SettingsFolder;

class AntialiasingFollowerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { SettingsFolder::Prepare(); }
  void SetUp() override { SettingsFolder::Reset(); }
  void TearDown() override { SettingsFolder::Reset(); }
};

// The app's objects hand the saved choice to the render world when a scene starts, and each change
// as it is made.
TEST_F(AntialiasingFollowerTest, TheRenderWorldFollowsThePlayersChoice) {
  PlayerSettings().SetAntialiasing(Choice::Off);
  LobbyTest::ScriptedPlugin plugin;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  runtime.RegisterScene("App", [](Engine::Scene& scene) { AppObjects::Build(scene); });
  runtime.LoadScene("App");
  runtime.Step(0.1f);
  auto& world = *runtime.FindSystem<Engine::RenderWorld>();
  EXPECT_EQ(world.GetAntialiasing(), Antialiasing::Off);
  for (const auto& [choice, expected] : {std::pair{Choice::On, Antialiasing::On},
                                         {Choice::Auto, Antialiasing::Auto},
                                         {Choice::Off, Antialiasing::Off}}) {
    // No step follows the change, so it has to arrive within the call itself. The order On, Auto,
    // Off makes each value differ from the one before.
    PlayerSettings().SetAntialiasing(choice);
    EXPECT_EQ(world.GetAntialiasing(), expected);
  }
}

}  // namespace
}  // namespace Pelk::Vexlo
