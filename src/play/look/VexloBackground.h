#pragma once

#include <memory>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace Pelk::Vexlo {

// The play scene's palette: it shows one palette colour on the sky, the road, the burst rings and
// the triangle sprites, moves them all to another palette colour every `duration` seconds of game
// time, and hands out palette colours for the balls.
class VexloBackground : public Engine::Component {
 public:
  // Shown, and handed out, when the palette is empty.
  static constexpr Engine::Color neutral_grey{0.5f, 0.5f, 0.5f};
  // Value factors of the shades, darkest first.
  static constexpr float sky_bottom_value = 0.1f;
  static constexpr float sky_top_value = 0.4f;
  static constexpr float road_value = 0.5f;
  // Only these first burst rings take the palette colour.
  static constexpr std::size_t coloured_ring_count = 2;

  // The background of the loaded play scene, null before one is created and after it is gone.
  static VexloBackground* Instance() { return instance.Get(); }

  // Set in the scene. With fewer than two colours nothing changes colour.
  std::vector<Engine::Color> backgroundColors;
  // Period of the change and length of each transition; 0 or less changes colour once, at once.
  float duration = 0.0f;
  // "_Color" is the road's colour.
  std::shared_ptr<Engine::Material> roadMat;
  // "ColorA" and "ColorB": the two ends of the sky's shading.
  std::shared_ptr<Engine::Material> backgroundMat;
  std::vector<Engine::Handle<Engine::ParticleSystem>> burstRings;
  std::vector<Engine::Handle<Engine::SpriteRenderer>> triangleSrs;
  // The palette colour on show (or being moved to); -1 while the palette is empty.
  int pickColorIndex = -1;

  // A palette colour at random, possibly the one on show; grey for an empty palette.
  Engine::Color RandomColor() const;
  // One transition to a palette colour other than the one on show.
  void StartBackgroundColorAnimation();
  // Ends the repeating change; the running transition finishes.
  void StopBackgoundAnimation();
  // Particles emitted from now on take the colour.
  static void SetPsColor(Engine::ParticleSystem& ps, Engine::Color color);
  static void SetSpriteRdsColor(const std::vector<Engine::Handle<Engine::SpriteRenderer>>& srs, Engine::Color color);

 protected:
  // Becomes the instance, shows a random palette colour and starts the repeating change.
  void Awake() override;
  // Gives up the instance only if it still holds this one: the next scene's may already have it.
  void OnDestroy() override;

 private:
  void SetRingsColor(Engine::Color color);

  static inline Engine::Handle<VexloBackground> instance;
};

}  // namespace Pelk::Vexlo
