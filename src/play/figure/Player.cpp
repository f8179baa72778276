/*
 * Turns button reports into movement and split-line switching. The callbacks wired in Start store
 * each move button's last status, which the frame step reads, while split buttons act on their
 * line at once. Damage and AddHealth both go through SetHealth, so the health listener hears of
 * them. Start has to run before the first movement step, because released sides glide back to the
 * rest position it records.
 */
#include "play/figure/Player.h"

#include <algorithm>

#include "framework/singletons/SimpleGameAudios.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/Collider.h"
#include "play/balls/CellBall.h"

namespace Pelk::Vexlo {

// The newest figure to wake takes the place, even while an older one still exists.
void Player::Awake() { instance = *this; }

void Player::OnDestroy() {
  // A newer figure may have taken the place already.
  if (instance.Get() == this) instance.Reset();
}

void Player::Start() {
  origionPosition = cacheTf().Position();
  origionScale = cacheTf().LocalScale();
  VexloGameUI& ui = *gameUI;
  ui.leftBtn->onAction = [this](int status) { OnLeft(status); };
  ui.topBtn->onAction = [this](int status) { OnTop(status); };
  ui.rightBtn->onAction = [this](int status) { OnRight(status); };
  ui.bottomBtn->onAction = [this](int status) { OnBottom(status); };
  ui.leftSplitBtn->onAction = [this](int status) { OnSplitLeft(status); };
  ui.topSplitBtn->onAction = [this](int status) { OnSplitTop(status); };
  ui.rightSplitBtn->onAction = [this](int status) { OnSplitRight(status); };
  ui.bottomSplitBtn->onAction = [this](int status) { OnSplitBottom(status); };
}

void Player::Update() { UpdateMove(); }

void Player::SetHealth(int value) {
  health = value;
  if (onHealtyUpdate) onHealtyUpdate(health);
}

void Player::AddHealth(int value) { SetHealth(health + value); }

void Player::OnLeft(int btnStatus) { moves[0] = btnStatus; }
void Player::OnTop(int btnStatus) { moves[1] = btnStatus; }
void Player::OnRight(int btnStatus) { moves[2] = btnStatus; }
void Player::OnBottom(int btnStatus) { moves[3] = btnStatus; }

void Player::OnSplitLeft(int btnStatus) { SplitAction(btnStatus, 0); }
void Player::OnSplitTop(int btnStatus) { SplitAction(btnStatus, 1); }
void Player::OnSplitRight(int btnStatus) { SplitAction(btnStatus, 2); }
void Player::OnSplitBottom(int btnStatus) { SplitAction(btnStatus, 3); }

void Player::SplitAction(int btnStatus, int index) {
  // An index outside 0 to 3 throws std::out_of_range; a negative one turns into a huge unsigned
  // value and throws too.
  splitLines.at(static_cast<std::size_t>(index))->SetSplit(btnStatus == DownUpBtn::down);
}

void Player::SetetBtnStatus(Engine::KeyCode code, int index) {
  const Engine::Input& input = GetRuntime().GetInput();
  if (input.GetKeyDown(code)) SplitAction(DownUpBtn::down, index);
  // Tested after the press and not instead of it, so a key pressed and released within one frame
  // leaves the line off.
  if (input.GetKeyUp(code)) SplitAction(DownUpBtn::up, index);
}

void Player::UpdateMove() {
  Engine::Transform& tf = cacheTf();
  Engine::Vector3 position = tf.Position();
  const float dt = GetRuntime().Time().DeltaTime();
  float& x = position.x;
  float& y = position.y;
  const auto held = [this](std::size_t side) { return moves[side] == DownUpBtn::down; };

  if (held(0)) {
    // The clamp stops the step exactly on the target: from x = 0 with speed 5, dt 0.1 and a target
    // at -0.3, the step to -0.5 ends at -0.3.
    x = std::max(x - speeds[0] * dt, leftPosition.x);
  } else if (x < origionPosition.x) {
    x = std::min(x + speeds[0] * dt, origionPosition.x);
  }
  if (held(1)) {
    y = std::min(y + speeds[1] * dt, topPosition.y);
  } else if (y > origionPosition.y) {
    y = std::max(y - speeds[1] * dt, origionPosition.y);
  }
  // Left and right share x, so both can act in one frame. With left held while the figure is still
  // right of rest, the left step and the return step add up: at speeds of 5 and dt 0.1, x goes
  // from 1 to 0.5 to 0.
  if (held(2)) {
    x = std::min(x + speeds[2] * dt, rightPosition.x);
  } else if (x > origionPosition.x) {
    x = std::max(x - speeds[2] * dt, origionPosition.x);
  }
  if (held(3)) {
    y = std::max(y - speeds[3] * dt, bottomPosition.y);
  } else if (y < origionPosition.y) {
    y = std::min(y + speeds[3] * dt, origionPosition.y);
  }
  tf.SetPosition(position);
}

void Player::OnTriggerEnter(Engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("CellBall")) return;
  auto* ball = other.GetComponent<CellBall>();
  if (ball == nullptr || ball->IsSplitable()) return;
  // The listener runs inside this call, before the sound starts; without an audio instance the
  // point is lost silently.
  SetHealth(health - 1);
  if (auto* audios = PelkGame::Framework::SimpleGameAudios::Instance()) audios->PlayOneShot("lost_health");
}

}  // namespace Pelk::Vexlo
