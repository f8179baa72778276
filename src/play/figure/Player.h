#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "framework/toolkit/BaseBehaviour.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Handle.h"
#include "platform/physics/TriggerListener.h"
#include "play/controls/VexloGameUI.h"
#include "play/figure/SplitLine.h"

namespace Pelk::Vexlo {

// The player's figure. It rests where it starts and, while a move button is held, glides toward
// that side's position, back to rest once released. It holds the health the controller shows: an
// obstacle (a ball without the split marker) costs one point each time it enters the figure's
// trigger. Its four split lines (left, top, right, bottom) follow the split buttons.
class Player : public PelkGame::BaseBehaviour, public Engine::TriggerListener {
 public:
  // The figure of the current scene, or null.
  static Player* Instance() { return instance.Get(); }

  // From the scene. Only x of the left and right targets counts, only y of the top and bottom.
  Engine::Vector3 leftPosition;
  Engine::Vector3 topPosition;
  Engine::Vector3 bottomPosition;
  Engine::Vector3 rightPosition;
  Engine::Handle<VexloGameUI> gameUI;
  // Left, top, right, bottom.
  std::array<Engine::Handle<SplitLine>, 4> splitLines;
  // The last report of each move button (left, top, right, bottom): 0 never pressed, 1 held,
  // 2 released.
  std::array<std::int32_t, 4> moves{};
  // Units per second toward each side, and back from it.
  std::array<float, 4> speeds{};
  // Set by the controller; nothing bounds it below.
  std::int32_t health = 0;
  // Told every new health; set by the controller.
  std::function<void(int)> onHealtyUpdate;
  // Where the figure started: its rest position, and its scale (recorded only).
  Engine::Vector3 origionPosition;
  Engine::Vector3 origionScale;

  void SetHealth(int value);
  void AddHealth(int value);
  void OnLeft(int btnStatus);
  void OnTop(int btnStatus);
  void OnRight(int btnStatus);
  void OnBottom(int btnStatus);
  void OnSplitLeft(int btnStatus);
  void OnSplitTop(int btnStatus);
  void OnSplitRight(int btnStatus);
  void OnSplitBottom(int btnStatus);
  // Pressed (1) switches the line at index on, anything else off.
  void SplitAction(int btnStatus, int index);
  // A key in place of a split button: its press this frame switches the line on, its release off.
  void SetetBtnStatus(Engine::KeyCode code, int index);
  // One frame of movement; each side's step works on what the steps before it left.
  void UpdateMove();

  void OnTriggerEnter(Engine::Collider& other) override;

 protected:
  void Awake() override;
  // Takes the rest position and scale, then wires the panel's eight hold buttons to the figure.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline Engine::Handle<Player> instance;
};

}  // namespace Pelk::Vexlo
