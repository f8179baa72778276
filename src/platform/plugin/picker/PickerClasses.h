#pragma once

#include <memory>

#include "platform/plugin/picker/Intent.h"
#include "platform/plugin/picker/SelectAudioActivity.h"

namespace Engine::Plugin {

// The plugin's picker side on the desktop, as classes of the Java registry: SelectAudioActivity,
// PrivacyActivity (a class the game only names in an intent) and android.content.Intent. Both
// pages are shown in the runtime's active scene, so the runtime (with a UISystem) must outlive the
// registry's use of them.
//
// The activity's "startActivity" belongs to the engine's player activity class, which the desktop
// entry point registers; its method hands the intent on here:
//
//   auto picker = PickerClasses::Register(registry, runtime);
//   activityClass.Method("startActivity", [picker](PlayerActivity&, std::shared_ptr<Intent> intent) {
//     picker->StartActivity(*intent);
//   });
class PickerClasses {
 public:
  static std::shared_ptr<PickerClasses> Register(Java::JavaRegistry& registry, Runtime& runtime);

  explicit PickerClasses(Runtime& runtime);

  // Opens the activity the intent names; throws std::invalid_argument for any other, as Android's
  // ActivityNotFoundException.
  void StartActivity(const Intent& intent);

  SelectAudioActivity& Picker() { return *picker; }

 private:
  Runtime& runtime;
  std::shared_ptr<SelectAudioActivity> picker;
};

}  // namespace Engine::Plugin
