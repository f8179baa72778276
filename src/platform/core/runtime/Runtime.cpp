/*
 * Drives the frame loop and the life cycle of components and scenes. Register enters a component
 * and wakes it, at once or when the outermost BuildScope closes; StartPending starts it later, and
 * ForEachRunning then delivers the update phases. Destroy marks and queues, while FlushDestruction
 * calls OnDestroy, unregisters and frees. Scene loads and quitting requested during a Step also
 * wait for its end, so that registry entries stay in place while the phases iterate. Exceptions
 * from component callbacks are logged and the loop goes on.
 */
#include "platform/core/runtime/Runtime.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"

namespace Engine {
namespace {

// Objects that destruction callbacks keep creating in a scene being emptied are given up on after
// this many rounds and freed without their callbacks.
constexpr int max_emptying_rounds = 8;

}  // namespace

// Scopes nest by counting, so a template instantiated inside a scene builder joins the outer
// build.
Runtime::BuildScope::BuildScope(Runtime& runtime) : runtime(runtime) { ++runtime.buildDepth; }

Runtime::BuildScope::~BuildScope() { runtime.EndBuild(); }

Runtime::Runtime()
    : activeScene(std::make_unique<Scene>(*this, "")), keptScene(std::make_unique<Scene>(*this, "kept")) {}

// Emptying the scenes here, before the members are destroyed, lets OnDestroy callbacks still use
// the runtime.
Runtime::~Runtime() {
  EmptyScene(*activeScene);
  EmptyScene(*keptScene);
}

void Runtime::Step(float frameTime) {
  inFrame = true;
  // 1. time
  const int fixedSteps = clock.BeginFrame(frameTime);
  input.BeginFrame(clock.FrameCount());

  // 2. start
  StartPending();

  // 3. physics
  for (int step = 0; step < fixedSteps; ++step) {
    // Stays set through the components and systems of every step, so the DeltaTime handed to
    // AfterFixedStep is read in fixed-step mode.
    clock.SetInFixedStep(true);
    ForEachRunning("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->AfterFixedStep(clock.DeltaTime());
  }
  clock.SetInFixedStep(false);

  // 4. frame
  ForEachRunning("Update", [](Component& c) { c.Update(); });

  // 5. routines
  routines.ResumeDue(clock.DeltaTime(), clock.FrameCount());
  invocations.RunDue(clock.TimeExact());
  // Runs ahead of the systems so they hear of a doomed object before their own pass. The object
  // itself is freed in the flush below and can still get LateUpdate.
  QueueDueDestructions();
  for (std::size_t i = 0; i < systems.size(); ++i)
    systems[i]->AfterRoutines(clock.DeltaTime(), clock.UnscaledDeltaTime());

  // 6. late
  ForEachRunning("LateUpdate", [](Component& c) { c.LateUpdate(); });

  // 7. end
  FlushDestruction();
  LoadPendingScene();
  inFrame = false;
  // A quit requested during the frame is completed here, after destruction and any scene load.
  if (quitState == QuitState::Requested) FinishQuit();
  input.EndFrame();
}

void Runtime::RunUntilQuit(const std::function<float()>& nextFrameTime) {
  while (!HasQuit()) Step(nextFrameTime());
}

void Runtime::RegisterScene(std::string path, SceneBuilder builder) {
  sceneBuilders.insert_or_assign(std::move(path), std::move(builder));
}

bool Runtime::HasScene(std::string_view path) const { return sceneBuilders.find(path) != sceneBuilders.end(); }

void Runtime::LoadScene(std::string_view path) {
  // Checked now because LoadPendingScene looks the builder up without testing the result.
  if (!HasScene(path)) {
    Log::Error("Scene \"" + std::string(path) + "\" is not registered; the current scene stays");
    return;
  }
  // A later request in the same frame replaces an earlier one. Outside a frame and a build the
  // load happens immediately.
  pendingScene = std::string(path);
  if (!inFrame && buildDepth == 0) LoadPendingScene();
}

void Runtime::KeepAcrossSceneLoads(GameObject& object) {
  GameObject* root = &object;
  while (Transform* parent = root->GetTransform().Parent()) root = &parent->GetGameObject();
  // Already kept, so a repeated call changes nothing. Otherwise the whole tree moves, since a
  // child cannot live in a different scene from its root.
  if (&root->GetScene() == keptScene.get()) return;
  std::unique_ptr<GameObject> moved = root->TakeFromOwner();
  moved->SetScene(*keptScene);
  keptScene->roots.push_back(std::move(moved));
}

GameObject& Runtime::CreateObject(std::string name) { return activeScene->CreateObject(std::move(name)); }

GameObject* Runtime::FindObject(std::string_view name) const {
  if (GameObject* found = activeScene->Find(name)) return found;
  return keptScene->Find(name);
}

void Runtime::Destroy(GameObject& object) {
  // An object already marked, or lying under a marked ancestor, is not queued again and the
  // systems are not told twice.
  if (IsDoomed(object)) return;
  object.destroyRequested = true;
  doomedObjects.push_back(&object);
  for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->OnObjectDoomed(object);
}

void Runtime::AddSystem(FrameSystem& system) {
  // Inserts behind systems of the same stage, which keeps their order of adding. With Physics,
  // Tweens and Audio present, another Tweens system lands at index 2, before Audio.
  const auto after =
      std::upper_bound(systems.begin(), systems.end(), system.Stage(),
                       [](FrameStage stage, const FrameSystem* added) { return stage < added->Stage(); });
  systems.insert(after, &system);
}

void Runtime::RemoveSystem(FrameSystem& system) { std::erase(systems, &system); }

void Runtime::Destroy(GameObject& object, float delay) {
  if (delay <= 0.0f) {
    Destroy(object);
    return;
  }
  // The handle lets the object die earlier by other means. At time 10 a delay of 2 is due at 12.
  delayedDestructions.push_back({Handle<GameObject>(object), clock.TimeExact() + delay});
}

void Runtime::Destroy(Component& component) {
  // A component of a doomed object needs no entry of its own, as it is freed with the object.
  if (component.destroyRequested || IsDoomed(component.GetGameObject())) return;
  component.destroyRequested = true;
  doomedComponents.push_back(&component);
}

void Runtime::SetApplicationPaused(bool paused) {
  if (paused == applicationPaused) return;
  applicationPaused = paused;
  ForEachAwake("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
  for (std::size_t i = 0; i < pauseListeners.size(); ++i)
    Listen("A pause listener", [&] { pauseListeners[i](paused); });
}

void Runtime::Quit() {
  if (quitState != QuitState::Running) return;
  // Set before any callback runs, so calling Quit again from a quit handler has no effect.
  quitState = QuitState::Requested;
  if (!inFrame) FinishQuit();
}

void Runtime::AddPauseListener(std::function<void(bool paused)> listener) {
  pauseListeners.push_back(std::move(listener));
}

void Runtime::AddQuitListener(std::function<void()> listener) { quitListeners.push_back(std::move(listener)); }

void Runtime::DestroyAllObjects() {
  // The phases iterate over the registry during a frame, and emptying the scenes would free
  // components and shift indexes under them.
  if (inFrame) {
    Log::Error("Objects cannot all be destroyed during a frame; use Destroy");
    return;
  }
  EmptyScene(*activeScene);
  EmptyScene(*keptScene);
}

bool Runtime::IsDoomed(const GameObject& object) {
  for (const GameObject* o = &object; o;) {
    if (o->destroyRequested) return true;
    const Transform* parent = o->GetTransform().Parent();
    o = parent ? &parent->GetGameObject() : nullptr;
  }
  return false;
}

void Runtime::Register(Component& component) {
  // Remembering the slot lets Unregister clear it without a search; CompactRegistry rewrites it
  // when entries move.
  component.registryIndex = components.size();
  components.push_back(&component);
  ++unstarted;
  if (buildDepth > 0) {
    pendingAwake.push_back(&component);
  } else {
    Awaken(component);
  }
}

void Runtime::Awaken(Component& component) {
  if (component.awoken) return;
  // Set before the call, so an Awake that throws is not repeated and the component can still
  // start.
  component.awoken = true;
  Guarded(component, "Awake", [](Component& c) { c.Awake(); });
}

void Runtime::EndBuild() {
  if (--buildDepth > 0) return;
  // Awake may build more trees, which queue their own components behind these.
  while (!pendingAwake.empty()) {
    // Swapping leaves the queue empty while the batch wakes, so a tree built inside an Awake can
    // add to it without disturbing this loop.
    std::vector<Component*> batch;
    batch.swap(pendingAwake);
    for (Component* component : batch) Awaken(*component);
  }
}

void Runtime::StartPending() {
  if (unstarted == 0) return;
  // The size is read afresh each time, so a component created by a Start call can itself start in
  // the same pass. One created in Update waits for the next frame.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i];
    if (!component || component->started || !component->awoken) continue;
    if (component->destroyRequested || IsDoomed(component->GetGameObject())) continue;
    // Skipped components stay counted in unstarted and are tried again next frame.
    if (!component->enabled || !component->GetGameObject().IsActiveInHierarchy()) continue;
    component->started = true;
    --unstarted;
    Guarded(*component, "Start", [](Component& c) { c.Start(); });
  }
}

template <class Call>
void Runtime::ForEachRunning(const char* phase, Call call) {
  // By index: a call may create components (appended, not started) or destroy them (deferred).
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i];
    if (!component || !component->started || !component->enabled) continue;
    if (!component->GetGameObject().IsActiveInHierarchy()) continue;
    Guarded(*component, phase, call);
  }
}

template <class Call>
void Runtime::ForEachAwake(const char* phase, Call call) {
  // Unlike ForEachRunning, this also reaches components that are disabled or have not started.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i];
    if (!component || !component->awoken || !component->GetGameObject().IsActiveInHierarchy()) continue;
    Guarded(*component, phase, call);
  }
}

template <class Call>
void Runtime::Listen(const char* who, Call call) {
  try {
    call();
  } catch (const std::exception& failure) {
    Log::Error(std::string(who) + " failed: " + failure.what());
  } catch (...) {
    Log::Error(std::string(who) + " failed");
  }
}

template <class Call>
void Runtime::Guarded(Component& component, const char* phase, Call call) {
  try {
    call(component);
  } catch (const std::exception& failure) {
    Log::Error(std::string(phase) + " of \"" + component.Name() + "\" failed: " + failure.what());
  } catch (...) {
    Log::Error(std::string(phase) + " of \"" + component.Name() + "\" failed");
  }
}

void Runtime::QueueDueDestructions() {
  if (delayedDestructions.empty()) return;
  const double now = clock.TimeExact();
  std::erase_if(delayedDestructions, [&](const DelayedDestruction& delayed) {
    GameObject* object = delayed.object.Get();
    // Returning true drops the entry: the target is gone, or has just been passed to Destroy.
    if (!object) return true;
    if (now < delayed.due) return false;
    Destroy(*object);
    return true;
  });
}

void Runtime::FlushDestruction() {
  if (doomedObjects.empty() && doomedComponents.empty()) return;
  while (!doomedObjects.empty() || !doomedComponents.empty()) {
    // OnDestroy callbacks may doom more objects. Those collect in the emptied queues and are
    // handled by the next round.
    objectBatch.swap(doomedObjects);
    componentBatch.swap(doomedComponents);
    // What lies under another doomed object goes with it.
    std::erase_if(objectBatch, [](GameObject* object) {
      // If a child was destroyed before its parent, both are queued. Dropping the child here keeps
      // it from being freed twice.
      const Transform* parent = object->GetTransform().Parent();
      return parent && IsDoomed(parent->GetGameObject());
    });
    std::erase_if(componentBatch, [](Component* component) { return IsDoomed(component->GetGameObject()); });

    // Every hook of the batch runs before anything in it is freed, so an OnDestroy can still reach
    // the others.
    for (GameObject* object : objectBatch) CallDestroyHooks(*object);
    for (Component* component : componentBatch) CallOnDestroy(*component);

    for (Component* component : componentBatch) {
      // Must precede the erase, which frees the component.
      Unregister(*component);
      auto& owned = component->GetGameObject().components;
      std::erase_if(owned, [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
    }
    for (GameObject* object : objectBatch) {
      UnregisterTree(*object);
      // Takes the tree out of its owner's list; it is freed as this pointer leaves scope.
      std::unique_ptr<GameObject> freed = object->TakeFromOwner();
    }
    objectBatch.clear();
    componentBatch.clear();
  }
  // The rounds only null out slots. Closing the gaps once at the end keeps the remaining
  // components in their order.
  CompactRegistry();
}

void Runtime::CallDestroyHooks(GameObject& object) {
  // Children are called before the object's own components.
  for (std::size_t i = 0; i < object.children.size(); ++i) CallDestroyHooks(*object.children[i]);
  for (std::size_t i = 0; i < object.components.size(); ++i) CallOnDestroy(*object.components[i]);
}

void Runtime::CallOnDestroy(Component& component) {
  component.destroyRequested = true;
  // A component that never woke gets no OnDestroy, and one that was already called is not called
  // again.
  if (!component.awoken || component.destroyCalled) return;
  component.destroyCalled = true;
  Guarded(component, "OnDestroy", [](Component& c) { c.OnDestroy(); });
}

void Runtime::Unregister(Component& component) {
  routines.StopAll(component);
  invocations.CancelAll(component);
  components[component.registryIndex] = nullptr;
  // Keeps the count exact; otherwise StartPending would scan the registry every frame for a
  // component that no longer exists.
  if (!component.started) --unstarted;
}

void Runtime::UnregisterTree(GameObject& object) {
  for (const auto& child : object.children) UnregisterTree(*child);
  for (const auto& component : object.components) Unregister(*component);
}

void Runtime::CompactRegistry() {
  std::erase(components, nullptr);
  for (std::size_t i = 0; i < components.size(); ++i) components[i]->registryIndex = i;
}

void Runtime::LoadPendingScene() {
  if (!pendingScene) return;
  const std::string path = std::move(*pendingScene);
  // Cleared before the old scene is emptied, so a LoadScene made by an OnDestroy or the builder
  // survives as a new request.
  pendingScene.reset();
  EmptyScene(*activeScene);
  activeScene = std::make_unique<Scene>(*this, path);
  {
    // This block closes the scope before the flush below, so the new components have woken by
    // then.
    BuildScope scope(*this);
    try {
      sceneBuilders.find(path)->second(*activeScene);
    } catch (const std::exception& failure) {
      Log::Error("Building scene \"" + path + "\" failed: " + failure.what());
    }
  }
  // Components that destroyed themselves while waking (a second singleton) go in this frame.
  FlushDestruction();
}

void Runtime::EmptyScene(Scene& scene) {
  for (int round = 0; round < max_emptying_rounds && scene.RootCount() > 0; ++round) {
    // Destroy only queues, so the roots keep their indexes during this loop.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) Destroy(scene.GetRoot(i));
    FlushDestruction();
  }
  while (scene.RootCount() > 0) {
    GameObject& root = scene.GetRoot(scene.RootCount() - 1);
    // Even without callbacks the registry, routines and invocations must let go of the tree before
    // it is freed.
    UnregisterTree(root);
    std::unique_ptr<GameObject> freed = root.TakeFromOwner();
  }
  CompactRegistry();
}

void Runtime::FinishQuit() {
  ForEachAwake("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
  for (std::size_t i = 0; i < quitListeners.size(); ++i) Listen("A quit listener", [&] { quitListeners[i](); });
  // Set last, so HasQuit cannot end the run before the handlers have finished.
  quitState = QuitState::Done;
}

}  // namespace Engine
