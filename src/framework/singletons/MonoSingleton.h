#pragma once

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame::Framework {

// Base of app-wide components: the first component of class T to be created becomes T's one
// instance, is kept across scene loads and is set up; any later component of T destroys its whole
// object in the frame it was created, without being set up. T is the deriving class itself.
template <class T>
class MonoSingleton : public Engine::Component {
 public:
  // The registered instance, or null before the first one is created and once it is destroyed.
  static T* Instance() { return instance.Get(); }
  static bool IsActive() { return Instance() != nullptr; }

  // On the registered instance whenever the app pauses, resumes or quits.
  virtual void SaveState() {}

 protected:
  // Once, on the component that becomes the instance, right after it is registered.
  virtual void GameSetup() {}
  // When the registered instance is destroyed; a destroyed duplicate calls nothing.
  virtual void GameDestroy() {}

  void Awake() final {
    if (IsActive()) {
      if (Instance() != this) GetRuntime().Destroy(GetGameObject());
      return;
    }
    instance = Engine::Handle<T>(static_cast<T&>(*this));
    GetRuntime().KeepAcrossSceneLoads(GetGameObject());
    GameSetup();
  }

  void OnApplicationPause(bool paused) final {
    static_cast<void>(paused);
    SaveIfInstance();
  }

  void OnApplicationQuit() final { SaveIfInstance(); }

  void OnDestroy() final {
    if (Instance() != this) return;
    instance.Reset();
    GameDestroy();
  }

 private:
  // A duplicate waiting for its end of frame was never set up, so it has nothing to save.
  void SaveIfInstance() {
    if (Instance() == this) SaveState();
  }

  static inline Engine::Handle<T> instance;
};

}  // namespace PelkGame::Framework
