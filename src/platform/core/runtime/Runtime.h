#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/input/Input.h"
#include "platform/core/io/AppWindow.h"
#include "platform/core/io/HeadlessScreenCapture.h"
#include "platform/core/object/Handle.h"
#include "platform/core/runtime/FrameSystem.h"
#include "platform/core/time/FrameClock.h"
#include "platform/core/time/InvocationScheduler.h"
#include "platform/core/time/MonotonicClock.h"
#include "platform/core/time/RoutineScheduler.h"
#include "platform/core/time/WallClock.h"

namespace Engine {

class Component;
class GameObject;
class Scene;

// The engine's heart: the loaded scenes, the frame loop with its lifecycle calls, routines,
// invocations, game time, the wall clock and the monotonic clock. Everything runs on the thread
// that calls Step.
//
// One frame, Step(frameTime), in this order:
//   1. time      game time, frame delta, unscaled time and frame count move on; the physics
//                steps this frame owes are counted (fixed step, accumulator, capped); the
//                input pushed since the last frame is applied.
//   2. start     Start for every component that is awake, enabled and active and has not
//                started, in creation order (also those that components create while starting).
//   3. physics   FixedUpdate for each owed step, each followed by the systems' AfterFixedStep.
//   4. frame     Update.
//   5. routines  routines whose wait is over, then due invocations, then delayed destructions
//                that have come due (queued for step 7); then the systems' AfterRoutines.
//   6. late      LateUpdate.
//   7. end       destruction: OnDestroy for every destroyed object and component, children
//                first, then they are freed and their handles read empty; then a requested
//                scene load; then, if the app was asked to quit, OnApplicationQuit and the loop
//                ends; last, the input forgets this frame's presses and releases.
// Drawing is the backend's, after Step; screenshots wait for it (see ScreenCapture).
// Frame, physics-step and late calls reach started components that are enabled and whose object
// is active in the hierarchy. A component created during a frame gets Awake at once (or at the
// end of its scene or template build) and Start at the beginning of the next frame.
class Runtime {
 public:
  using SceneBuilder = std::function<void(Scene& scene)>;

  Runtime();
  // Destroys every object of every scene, with their OnDestroy calls.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  void Step(float frameTime);
  // Steps frames of the lengths nextFrameTime gives until the app has quit.
  void RunUntilQuit(const std::function<float()>& nextFrameTime);

  FrameClock& Time() { return clock; }
  const FrameClock& Time() const { return clock; }
  WallClock& Wall() { return wall; }
  const WallClock& Wall() const { return wall; }
  // Steady time for intervals: the clock to schedule by when the date may change under the game.
  MonotonicClock& Monotonic() { return monotonic; }
  const MonotonicClock& Monotonic() const { return monotonic; }

  Input& GetInput() { return input; }
  void UseScreenCapture(ScreenCapture& backend) { screenCapture = &backend; }
  HeadlessScreenCapture& DefaultScreenCapture() { return headlessScreenCapture; }
  // Saves the screen as a PNG file at the end of the frame, once it is drawn (at once between
  // frames); the screen capture in use keeps the request until then.
  void CaptureScreenshot(const std::filesystem::path& file) { screenCapture->CaptureToPng(file); }
  // The window the game shows in: the backend's while it has one, else a headless stand-in.
  AppWindow& GetWindow() { return *window; }
  void UseWindow(AppWindow& backend) { window = &backend; }
  HeadlessAppWindow& DefaultWindow() { return headlessWindow; }

  void RegisterScene(std::string path, SceneBuilder builder);
  bool HasScene(std::string_view path) const;
  // Replaces the active scene at the end of the frame (at once when called between frames): its
  // objects are destroyed, except those kept across loads, then the new scene is built and its
  // components awake; they start at the beginning of the next frame. The last request of a frame
  // wins. An unknown path is logged and the current scene stays.
  void LoadScene(std::string_view path);
  Scene& ActiveScene() { return *activeScene; }
  // Where objects kept across scene loads live.
  Scene& KeptScene() { return *keptScene; }
  // Moves the object's whole tree (from its root) to the kept scene.
  void KeepAcrossSceneLoads(GameObject& object);
  // A root of the active scene.
  GameObject& CreateObject(std::string name);
  // The first active object of that name in the active scene, then in the kept scene.
  GameObject* FindObject(std::string_view name) const;

  // At the end of the frame; the object's children go with it.
  void Destroy(GameObject& object);
  // At the end of the first frame in which delay seconds of game time have passed.
  void Destroy(GameObject& object, float delay);
  void Destroy(Component& component);

  // The app went to the background (true) or came back (false): OnApplicationPause for every
  // awake component on an active object, then the pause listeners. A repeat of the current state
  // calls nothing.
  void SetApplicationPaused(bool paused);
  bool IsApplicationPaused() const { return applicationPaused; }
  // Ends the app at the end of the frame (at once between frames): OnApplicationQuit for every
  // awake component on an active object, then the quit listeners, then HasQuit turns true.
  void Quit();
  bool HasQuit() const { return quitState == QuitState::Done; }
  // For the app's edge (saving what must survive the app), called in the order added. A listener
  // that throws is logged and the others still run.
  void AddPauseListener(std::function<void(bool paused)> listener);
  void AddQuitListener(std::function<void()> listener);
  // Between frames: destroys every object of the active and kept scenes now, with their OnDestroy
  // calls, as the destructor does; for an owner that tears its frame systems down after.
  void DestroyAllObjects();

  std::size_t RunningRoutineCount() const { return routines.RunningCount(); }

  // Facilities that run with the frame loop (see FrameSystem), called by their stages, and in the
  // order added within one stage.
  void AddSystem(FrameSystem& system);
  void RemoveSystem(FrameSystem& system);
  // The first system of type T in calling order, or null.
  template <class T>
  T* FindSystem() const {
    for (FrameSystem* system : systems) {
      if (auto* found = dynamic_cast<T*>(system)) return found;
    }
    return nullptr;
  }
  // True from the Destroy call on, for the object and everything under it.
  static bool IsBeingDestroyed(const GameObject& object) { return IsDoomed(object); }

  // While one lives, Awake of new components waits until the outermost scope ends.
  class BuildScope {
   public:
    explicit BuildScope(Runtime& runtime);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Runtime& runtime;
  };

 private:
  friend class Component;
  friend class GameObject;

  enum class QuitState { Running, Requested, Done };

  struct DelayedDestruction {
    Handle<GameObject> object;
    double due;
  };

  static bool IsDoomed(const GameObject& object);
  void Register(Component& component);
  void Awaken(Component& component);
  void EndBuild();
  void StartPending();
  template <class Call>
  void ForEachRunning(const char* phase, Call call);
  template <class Call>
  void ForEachAwake(const char* phase, Call call);
  template <class Call>
  void Guarded(Component& component, const char* phase, Call call);
  template <class Call>
  void Listen(const char* who, Call call);
  void QueueDueDestructions();
  void FlushDestruction();
  void CallDestroyHooks(GameObject& object);
  void CallOnDestroy(Component& component);
  void Unregister(Component& component);
  void UnregisterTree(GameObject& object);
  void CompactRegistry();
  void LoadPendingScene();
  void EmptyScene(Scene& scene);
  void FinishQuit();

  FrameClock clock;
  WallClock wall;
  MonotonicClock monotonic;
  Input input;
  HeadlessScreenCapture headlessScreenCapture;
  ScreenCapture* screenCapture = &headlessScreenCapture;
  HeadlessAppWindow headlessWindow;
  AppWindow* window = &headlessWindow;
  RoutineScheduler routines;
  InvocationScheduler invocations;
  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders;
  std::unique_ptr<Scene> activeScene;
  std::unique_ptr<Scene> keptScene;
  std::optional<std::string> pendingScene;

  // Every live component in creation order; slots of freed ones are null until compacted.
  std::vector<Component*> components;
  std::size_t unstarted = 0;
  int buildDepth = 0;
  std::vector<Component*> pendingAwake;
  std::vector<GameObject*> doomedObjects;
  std::vector<Component*> doomedComponents;
  std::vector<GameObject*> objectBatch;
  std::vector<Component*> componentBatch;
  std::vector<DelayedDestruction> delayedDestructions;
  std::vector<FrameSystem*> systems;
  std::vector<std::function<void(bool)>> pauseListeners;
  std::vector<std::function<void()>> quitListeners;
  bool inFrame = false;
  bool applicationPaused = false;
  QuitState quitState = QuitState::Running;
};

}  // namespace Engine
