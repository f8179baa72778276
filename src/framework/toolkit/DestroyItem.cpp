/*
 * Planned and immediate removal share Die: the constructor exposes it under a name, by which
 * Invoke schedules it and CancelInvoke withdraws it.
 */
#include "framework/toolkit/DestroyItem.h"

#include "platform/core/math/FloatMath.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame {
namespace {

constexpr const char* dieOperation = "Die";

}  // namespace

DestroyItem::DestroyItem() {
  Expose(dieOperation, [this] { Die(); });
}

void DestroyItem::Start() {
  if (auto_) DieWithPlan();
}

void DestroyItem::DieWithPlan() {
  if (Engine::FloatMath::Approximately(delay, 0.0f)) {
    Die();
  } else {
    Invoke(dieOperation, delay);
  }
}

void DestroyItem::Die() { GetRuntime().Destroy(GetGameObject()); }

void DestroyItem::DieNow() {
  // Withdraws a planned Die first, so that none stays pending once the object is marked for
  // removal.
  CancelDie();
  Die();
}

void DestroyItem::CancelDie() { CancelInvoke(dieOperation); }

}  // namespace PelkGame
