#pragma once

#include <memory>

namespace Engine {

class Runtime;

namespace Java {
class JavaRegistry;
}

namespace Plugin {

class PickerClasses;

// The desktop's app activity: what the plugin's classes are handed where the device hands them
// its Android activity, and how they reach the game's runtime (its sound, its user interface).
// It is the object in the static field "currentActivity" of the engine's player class.
class PlayerActivity {
 public:
  explicit PlayerActivity(Runtime& runtime) : runtime(runtime) {}

  Runtime& GetRuntime() const { return runtime; }

  // Registers the engine's player class (Java::player_activity_class) with `activity` as its
  // current activity; its "startActivity" (intent) opens the page the intent names through `pages`.
  static void Register(Java::JavaRegistry& registry, std::shared_ptr<PlayerActivity> activity,
                       std::shared_ptr<PickerClasses> pages);

 private:
  Runtime& runtime;
};

}  // namespace Plugin
}  // namespace Engine
