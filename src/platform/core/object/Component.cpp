/*
 * Passes component calls on to the owning game object and its runtime. Routines and delayed
 * invocations are held by the runtime, with this component passed as their host, while the named
 * operations live here. Nearly everything goes through owner, so it must be set before these
 * methods are used.
 */
#include "platform/core/object/Component.h"

#include <algorithm>

#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace Engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }

Runtime& Component::GetRuntime() const { return owner->GetRuntime(); }

const std::string& Component::Name() const { return owner->Name(); }

bool Component::IsActiveAndEnabled() const { return enabled && owner->IsActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner->IsActiveInHierarchy()) {
    Log::Warning("A routine cannot start on \"" + Name() + "\": the object is inactive");
    return {};
  }
  Runtime& runtime = GetRuntime();
  return runtime.routines.Start(*this, std::move(routine), runtime.Time().FrameCount());
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle) GetRuntime().routines.Stop(*this, handle);
}

void Component::StopAllRoutines() { GetRuntime().routines.StopAll(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  // An empty handle gives false without reaching for the runtime.
  return handle && GetRuntime().routines.IsRunning(*this, handle);
}

void Component::Expose(std::string name, std::function<void()> operation) {
  auto shared = std::make_shared<const std::function<void()>>(std::move(operation));
  for (auto& [exposedName, exposed] : operations) {
    if (exposedName == name) {
      exposed = std::move(shared);
      return;
    }
  }
  operations.emplace_back(std::move(name), std::move(shared));
}

// The period of zero is what makes this a single call.
void Component::Invoke(std::string_view name, float delay) { InvokeRepeating(name, delay, 0.0f); }

void Component::InvokeRepeating(std::string_view name, float delay, float period) {
  // The name is checked when scheduling, so Expose must come before Invoke; an unknown name is
  // logged and nothing is scheduled.
  if (!FindOperation(name)) {
    Log::Error("\"" + Name() + "\" has no operation \"" + std::string(name) + "\" to invoke");
    return;
  }
  Runtime& runtime = GetRuntime();
  // The due time is absolute, and a negative delay counts as 0: at time 10, a delay of 1.5 is due
  // at 11.5 and one of -2 at 10.
  runtime.invocations.Schedule(*this, name, runtime.Time().TimeExact() + std::max(delay, 0.0f), period);
}

bool Component::IsInvoking(std::string_view name) const { return GetRuntime().invocations.IsPending(*this, name); }

bool Component::IsInvoking() const { return GetRuntime().invocations.IsPending(*this); }

void Component::CancelInvoke(std::string_view name) { GetRuntime().invocations.Cancel(*this, name); }

void Component::CancelInvoke() { GetRuntime().invocations.CancelAll(*this); }

// Hands out a shared pointer, so the operation stays alive for its holder even if Expose replaces
// it; null means the name is unknown.
Component::Operation Component::FindOperation(std::string_view name) const {
  for (const auto& [exposedName, operation] : operations) {
    if (exposedName == name) return operation;
  }
  return nullptr;
}

}  // namespace Engine
