/*
 * Puts the picker's classes into the Java registry and turns an intent that names the privacy page
 * into that page in the scene. The registered methods share ownership of the picker, so it lives
 * on even if the returned object is dropped.
 */
#include "platform/plugin/picker/PickerClasses.h"

#include <stdexcept>
#include <string>

#include "platform/java/RegisteredClass.h"
#include "platform/plugin/picker/PrivacyPage.h"

namespace Engine::Plugin {

std::shared_ptr<PickerClasses> PickerClasses::Register(Java::JavaRegistry& registry, Runtime& runtime) {
  auto classes = std::make_shared<PickerClasses>(runtime);
  SelectAudioActivity::Register(registry, classes->picker);
  // Has no members to call; StartActivity matches an intent against this name and opens the page.
  Java::RegisteredClass<void>(registry, std::string(PrivacyPage::class_name));
  Intent::Register(registry);
  return classes;
}

PickerClasses::PickerClasses(Runtime& runtime)
    : runtime(runtime), picker(std::make_shared<SelectAudioActivity>(runtime)) {}

void PickerClasses::StartActivity(const Intent& intent) {
  if (intent.TargetClass() != PrivacyPage::class_name) {
    throw std::invalid_argument("no activity " + (intent.TargetClass().empty() ? "named" : intent.TargetClass()));
  }
  PrivacyPage::Show(runtime);
}

}  // namespace Engine::Plugin
