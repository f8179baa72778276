/*
 * Checks how the background picks a colour from its palette, spreads shades of it over sky, road,
 * rings and triangles, and changes it over time. Look builds a host with all of these targets and
 * wires them into one VexloBackground; the tests then advance game time with Runtime::Step and
 * compare what the targets hold. They read pickColorIndex to learn which colour came up, so the
 * expectations do not depend on a particular random draw. The current background is also reachable
 * through the static Instance, which the last test follows across two backgrounds.
 */
#include "play/look/VexloBackground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/toolkit/ColorToolkit.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/host/Host.h"

namespace {

using Engine::Color;
using Engine::Handle;
using Engine::ParticleSystem;
using Engine::SpriteRenderer;
using Pelk::Vexlo::VexloBackground;

constexpr Color pink{1.0f, 0.23f, 0.5f};
constexpr Color sky{0.2f, 0.75f, 1.0f};
constexpr Color amber{1.0f, 0.7f, 0.2f};
// In none of the palettes, so a ring that still has this colour was left alone by the background.
constexpr Color untouched{0.1f, 0.2f, 0.3f};

Color Shade(Color color, float value) { return PelkGame::ColorToolkit::GetNewColor(color, 1.0f, value); }
// Alpha is left out, so only the colour channels decide which surface is darker.
float Brightest(Color c) { return std::max({c.r, c.g, c.b}); }
// Tweens land on their target up to rounding.
void ExpectNear(Color actual, Color expected) {
  for (const auto& [a, e] :
       {std::pair{actual.r, expected.r}, {actual.g, expected.g}, {actual.b, expected.b}, {actual.a, expected.a}}) {
    EXPECT_NEAR(a, e, 1e-6f);
  }
}

// A play scene's look: sky and road materials, burst rings and triangles, and the background.
struct Look {
  explicit Look(std::vector<Color> palette, float duration = 1.0f, int rings = 3, int triangles = 2) {
    // Seeded before the background exists, so that draws from Engine::Random repeat from run to
    // run.
    Engine::Random::InitState(5);
    // The scope lasts to the end of the constructor, so the palette, materials and targets are all
    // assigned before it closes. The first test then finds the colours applied without a single
    // Step.
    Engine::Runtime::BuildScope build(runtime);
    for (int i = 0; i < rings; ++i) {
      auto& ring = runtime.CreateObject("ring").AddComponent<ParticleSystem>();
      ring.Main().startColor = untouched;
      ringSystems.emplace_back(ring);
    }
    for (int i = 0; i < triangles; ++i) {
      triangleSprites.emplace_back(runtime.CreateObject("triangle").AddComponent<SpriteRenderer>());
    }
    background = &runtime.CreateObject("background").AddComponent<VexloBackground>();
    background->backgroundColors = std::move(palette);
    background->duration = duration;
    background->roadMat = road;
    background->backgroundMat = sky_;
    background->burstRings = ringSystems;
    background->triangleSrs = triangleSprites;
  }

  // Every target shows the shades of one colour.
  void ExpectShows(Color c) const {
    ExpectNear(sky_->GetColor("ColorA"), Shade(c, 0.1f));
    ExpectNear(sky_->GetColor("ColorB"), Shade(c, 0.4f));
    ExpectNear(road->GetColor("_Color"), Shade(c, 0.5f));
    for (std::size_t i = 0; i < ringSystems.size(); ++i) {
      // Only the rings at index 0 and 1 take the colour; with three rings, the last must keep its
      // starting colour. Rings are compared exactly, the other targets within 1e-6.
      EXPECT_EQ(ringSystems[i]->Main().startColor, i < 2 ? c : untouched) << "ring " << i;
    }
    for (const auto& triangle : triangleSprites) ExpectNear(triangle->GetColor(), c);
  }

  // Declared first because runtime refers into it. Members are destroyed in reverse order, so the
  // host also outlives the handles and materials below.
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  std::shared_ptr<Engine::Material> road = std::make_shared<Engine::Material>();
  std::shared_ptr<Engine::Material> sky_ = std::make_shared<Engine::Material>(Engine::ShaderKind::GradientBackground);
  std::vector<Handle<ParticleSystem>> ringSystems;
  std::vector<Handle<SpriteRenderer>> triangleSprites;
  VexloBackground* background = nullptr;
};

TEST(VexloBackground, StartsOnOnePaletteColourWithTheSkyDarkerThanTheRoadAndOnlyTwoRingsColoured) {
  Look look({pink, sky, amber});
  const Color shown = look.background->backgroundColors.at(static_cast<std::size_t>(look.background->pickColorIndex));
  look.ExpectShows(shown);
  EXPECT_LT(Brightest(look.sky_->GetColor("ColorA")), Brightest(look.sky_->GetColor("ColorB")));
  EXPECT_LT(Brightest(look.sky_->GetColor("ColorB")), Brightest(look.road->GetColor("_Color")));
  EXPECT_EQ(VexloBackground::Instance(), look.background);
}

TEST(VexloBackground, TwoColoursAlternateStrictlyEachTransitionEndingOnTheNewColour) {
  // No triangles: the change still runs for the rest.
  Look look({pink, sky}, 1.0f, 2, 0);
  std::vector<int> shown{look.background->pickColorIndex};
  // 23 frames of 0.25 s reach 5.75 s, one frame short of the change at 6 s. The list then holds
  // the starting index, the change of the first frame and five more, 7 entries in all.
  for (int frame = 0; frame < 23; ++frame) {
    look.runtime.Step(0.25f);
    if (look.background->pickColorIndex != shown.back()) shown.push_back(look.background->pickColorIndex);
  }
  // A change in the first frame, then one a second: at 1, 2, ..., 5 s.
  ASSERT_EQ(shown.size(), 7u);
  // With two colours the indices are 0 and 1, so 1 minus the previous index is the other colour.
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], 1 - shown[i - 1]);
  // The change of 5 s has run its second; the next comes with the next frame.
  look.ExpectShows(look.background->backgroundColors.at(static_cast<std::size_t>(shown.back())));
  look.runtime.Step(0.25f);
  EXPECT_NE(look.background->pickColorIndex, shown.back());
}

TEST(VexloBackground, APaletteOfFewerThanTwoColoursShowsItsColourOrGreyAndNeverChanges) {
  struct Case {
    std::vector<Color> palette;
    Color expected;
    bool logged;
  };
  const Case cases[] = {{{}, VexloBackground::neutral_grey, true}, {{amber}, amber, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.palette.size());
    // Capturing begins before the Look is built, so a message logged while the background starts
    // is caught too.
    Engine::LogCapture log;
    Look look(c.palette, 1.0f, 1, 1);
    look.ExpectShows(c.expected);
    // 12 frames are 3 s, three times the duration, and asking for the animation again afterwards
    // must not start a change either.
    for (int frame = 0; frame < 12; ++frame) look.runtime.Step(0.25f);
    look.background->StartBackgroundColorAnimation();
    look.runtime.Step(0.25f);
    look.ExpectShows(c.expected);
    EXPECT_EQ(look.background->RandomColor(), c.expected);
    EXPECT_EQ(log.Contains("VexloBackground: the palette is empty, the scene stays grey"), c.logged);
  }
}

TEST(VexloBackground, ADurationOfZeroChangesColourOnceAtOnce) {
  Look look({pink, sky}, 0.0f);
  const int first = look.background->pickColorIndex;
  // The 8 frames are an even number: an index that changed in every frame would end on the first
  // colour again and fail the check below.
  for (int frame = 0; frame < 8; ++frame) look.runtime.Step(0.25f);
  EXPECT_EQ(look.background->pickColorIndex, 1 - first);
  look.ExpectShows(look.background->backgroundColors.at(static_cast<std::size_t>(1 - first)));
}

TEST(VexloBackground, StopBackgoundAnimationEndsTheRepeatingChange) {
  Look look({pink, sky});
  look.runtime.Step(0.25f);
  look.background->StopBackgoundAnimation();
  const int shown = look.background->pickColorIndex;
  // These 3 s would hold three more changes if the animation still ran. Being odd in number, they
  // would leave the other index and be noticed.
  for (int frame = 0; frame < 12; ++frame) look.runtime.Step(0.25f);
  EXPECT_EQ(look.background->pickColorIndex, shown);
}

TEST(VexloBackground, RandomColorDrawsFromThePaletteIncludingTheColourOnShow) {
  Look look({pink, sky, amber});
  const Color shown = look.background->backgroundColors.at(static_cast<std::size_t>(look.background->pickColorIndex));
  int onShow = 0;
  int repeats = 0;
  Color last = look.background->RandomColor();
  for (int i = 0; i < 60; ++i) {
    const Color c = look.background->RandomColor();
    EXPECT_TRUE(c == pink || c == sky || c == amber);
    onShow += c == shown;
    // Both counters would stay at 0 if the draw left out the colour on show or the one drawn just
    // before. The first draw is made ahead of the loop so that each pass has a predecessor to
    // compare with.
    repeats += c == last;
    last = c;
  }
  EXPECT_GT(onShow, 0);
  EXPECT_GT(repeats, 0);
}

TEST(VexloBackground, ADyingOldBackgroundLeavesTheNextScenesInstanceAlone) {
  Look look({pink, sky});
  VexloBackground* old = look.background;
  VexloBackground* next = nullptr;
  {
    Engine::Runtime::BuildScope build(look.runtime);
    next = &look.runtime.CreateObject("next").AddComponent<VexloBackground>();
    next->backgroundColors = {amber};
    next->roadMat = look.road;
    next->backgroundMat = look.sky_;
  }
  EXPECT_EQ(VexloBackground::Instance(), next);
  // The old background goes after the new one has become the instance. Its teardown may clear
  // Instance only while that still points to itself; clearing it regardless would give nullptr
  // below.
  look.runtime.Destroy(old->GetGameObject());
  look.runtime.Step(0.25f);
  EXPECT_EQ(VexloBackground::Instance(), next);
  EXPECT_EQ(VexloBackground::Instance()->RandomColor(), amber);
  look.runtime.Destroy(next->GetGameObject());
  look.runtime.Step(0.25f);
  EXPECT_EQ(VexloBackground::Instance(), nullptr);
}

}  // namespace
