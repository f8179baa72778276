/*
 * Keeps the scene's colours in step with one palette index. Awake picks the index, paints
 * everything at once and starts a repeating call; each repeat picks another index and tweens the
 * sky, road and triangles to it, while the burst rings switch at once. The sky and road take
 * darker shades of the colour, the rings and triangles the colour itself.
 */
#include "play/look/VexloBackground.h"

#include <algorithm>

#include "framework/toolkit/ColorToolkit.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Random.h"
#include "platform/tween/RenderTweens.h"
#include "play/look/SceneTweens.h"

namespace Pelk::Vexlo {
namespace {

constexpr const char* change_operation = "StartBackgroundColorAnimation";

Engine::Color Shade(Engine::Color color, float value) {
  return PelkGame::ColorToolkit::GetNewColor(color, 1.0f, value);
}

}  // namespace

void VexloBackground::Awake() {
  instance = Engine::Handle<VexloBackground>(*this);
  // InvokeRepeating and CancelInvoke refer to the change by this name, so it is exposed before the
  // repeat is set up.
  Expose(change_operation, [this] { StartBackgroundColorAnimation(); });

  Engine::Color shown = neutral_grey;
  if (backgroundColors.empty()) {
    Engine::Log::Warning("VexloBackground: the palette is empty, the scene stays grey");
  } else {
    // The upper bound is left out: four colours give an index from 0 to 3.
    pickColorIndex = Engine::Random::Range(0, static_cast<int>(backgroundColors.size()));
    shown = backgroundColors[static_cast<std::size_t>(pickColorIndex)];
  }
  backgroundMat->SetColor("ColorA", Shade(shown, sky_bottom_value));
  backgroundMat->SetColor("ColorB", Shade(shown, sky_top_value));
  SetRingsColor(shown);
  roadMat->SetColor("_Color", Shade(shown, road_value));
  SetSpriteRdsColor(triangleSrs, shown);

  // With one colour or none there is nothing to move to.
  if (backgroundColors.size() >= 2) InvokeRepeating(change_operation, 0.0f, duration);
}

void VexloBackground::OnDestroy() {
  if (Instance() == this) instance.Reset();
}

Engine::Color VexloBackground::RandomColor() const {
  if (backgroundColors.empty()) return neutral_grey;
  return backgroundColors[static_cast<std::size_t>(
      Engine::Random::Range(0, static_cast<int>(backgroundColors.size())))];
}

void VexloBackground::StartBackgroundColorAnimation() {
  // With a single colour the loop below would never end, since index 0 is the one draw possible.
  if (backgroundColors.size() < 2) return;
  const int count = static_cast<int>(backgroundColors.size());
  // Indices are compared, not colours, so a palette that lists a colour twice can move to the same
  // colour.
  int next = pickColorIndex;
  while (next == pickColorIndex) next = Engine::Random::Range(0, count);
  pickColorIndex = next;
  const Engine::Color c = backgroundColors[static_cast<std::size_t>(next)];

  auto& tweens = SceneTweens::Of(*this);
  using Engine::Tween::RenderTweens;
  RenderTweens::MaterialColor(tweens, *this, backgroundMat, "ColorA", Shade(c, sky_bottom_value), duration);
  RenderTweens::MaterialColor(tweens, *this, backgroundMat, "ColorB", Shade(c, sky_top_value), duration);
  // Not a tween: the start colour matters just for new particles, so there is nothing on show to
  // fade.
  SetRingsColor(c);
  RenderTweens::MaterialColor(tweens, *this, roadMat, "_Color", Shade(c, road_value), duration);
  for (const auto& sprite : triangleSrs) {
    if (sprite) RenderTweens::Color(tweens, *sprite, c, duration);
  }
}

void VexloBackground::StopBackgoundAnimation() { CancelInvoke(change_operation); }

void VexloBackground::SetPsColor(Engine::ParticleSystem& ps, Engine::Color color) { ps.Main().startColor = color; }

void VexloBackground::SetSpriteRdsColor(const std::vector<Engine::Handle<Engine::SpriteRenderer>>& srs,
                                        Engine::Color color) {
  for (const auto& sprite : srs) {
    if (sprite) sprite->SetColor(color);
  }
}

void VexloBackground::SetRingsColor(Engine::Color color) {
  // Keeps the index inside the list when the scene has fewer rings: one ring gives 1, five give 2.
  const std::size_t coloured = std::min(coloured_ring_count, burstRings.size());
  for (std::size_t i = 0; i < coloured; ++i) {
    if (burstRings[i]) SetPsColor(*burstRings[i], color);
  }
}

}  // namespace Pelk::Vexlo
