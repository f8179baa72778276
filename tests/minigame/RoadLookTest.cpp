/*
 * Follows one tread through a sweep, a missed stop and a stop that collects a gem, and checks the
 * colours, gem count, aim and effects shown at each stage. The stages build on each other in one
 * round, so their order matters. What shows is read after a further frame, since the look catches
 * up with the game as frames run.
 */
#include <gtest/gtest.h>

#include "RoadFixture.h"
#include "minigame/RoadAim.h"
#include "minigame/RoadLook.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/widgets/Text.h"

namespace {

using Engine::Color;
using Pelk::Ombrin::OmbrinScene;
using Pelk::Ombrin::RoadAim;
using Pelk::Ombrin::RoadLook;

class RoadLookTest : public OmbrinTest::RoadFixture {
 protected:
  Color TreadColour(const Pelk::Ombrin::StairsCell& cell) const {
    return cell.GetComponent<Engine::MeshRenderer>()->ResolvedColor("_Color");
  }
  const RoadLook& Look() const { return *Round().GetComponent<RoadLook>(); }
  std::string Gems() const {
    return runtime.FindObject(OmbrinScene::gems_name)->GetComponent<Engine::UI::Text>()->GetText();
  }
};

TEST_F(RoadLookTest, TreadsShowTheirStateTheAimSeesTheGemAheadAndAMissFlashesRed) {
  Load(5);
  Frames(1);
  EXPECT_EQ(Gems(), "Gems 0/8");
  EXPECT_EQ(TreadColour(*Manager().cellList.front()), OmbrinScene::stone);

  Manager().FromRight();
  // The same tread is watched to the end: the miss leaves it sweeping, and the later stop joins it
  // to the road.
  Pelk::Ombrin::StairsCell& cell = Latest();
  Frames(1);
  EXPECT_EQ(TreadColour(cell), OmbrinScene::sweeping);
  // The aim follows the cast: bright exactly while the cast meets a gem.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    const bool inPath = Targets().GetTarget(1, cell, Manager().cellSize) != nullptr;
    EXPECT_EQ(Look().AimsAtGem(), inPath) << "frame " << i;
  }

  ASSERT_TRUE(StepUntil([this] { return !RoadAim::StopPasses(Manager()); }));
  // The listeners are invoked directly, with no frame in between, so the stop happens at the very
  // position the condition was checked for.
  Manager().gameUI->attachBtn->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(TreadColour(cell), OmbrinScene::missed) << "you lost";
  // Half a second, by which time the red has gone and the sweeping colour is back.
  Frames(30);
  EXPECT_EQ(TreadColour(cell), OmbrinScene::sweeping);

  ASSERT_TRUE(StepUntil([this] {
    const auto* next = RoadAim::NextGem(Manager(), Manager().GetLastCellPosition().z);
    // NextGem can return null, so it is tested before it is dereferenced. Waiting for a stop that
    // collects, not just one that joins, is what makes the count go to 1.
    return next && RoadAim::StopCollects(Manager(), *next);
  }));
  Manager().gameUI->attachBtn->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(TreadColour(cell), OmbrinScene::stone);
  EXPECT_EQ(Gems(), "Gems 1/8");
  EXPECT_TRUE(runtime.FindObject("CollectedGem")) << "the collected gem fades where it stood";
  EXPECT_TRUE(runtime.FindObject("Sparks")->GetComponent<Engine::ParticleSystem>()->IsPlaying());
  // 40 frames are about 0.67 seconds, enough for the fading copy to be removed.
  Frames(40);
  EXPECT_FALSE(runtime.FindObject("CollectedGem"));
}

}  // namespace
