/*
 * Registers the player class, whose static field hands out the one activity and whose
 * "startActivity" passes the intent on to the pages.
 */
#include "platform/plugin/PlayerActivity.h"

#include <string>
#include <utility>

#include "platform/java/JavaCalls.h"
#include "platform/java/RegisteredClass.h"
#include "platform/plugin/picker/Intent.h"
#include "platform/plugin/picker/PickerClasses.h"

namespace Engine::Plugin {

void PlayerActivity::Register(Java::JavaRegistry& registry, std::shared_ptr<PlayerActivity> activity,
                              std::shared_ptr<PickerClasses> pages) {
  // Both functions own what they capture, so the activity and the pages live at least as long as
  // the functions do.
  Java::RegisteredClass<PlayerActivity>(registry, std::string(Java::player_activity_class))
      .StaticField(std::string(Java::current_activity_field), [activity = std::move(activity)] { return activity; })
      .Method("startActivity", [pages = std::move(pages)](PlayerActivity&, std::shared_ptr<Intent> intent) {
        pages->StartActivity(*intent);
      });
}

}  // namespace Engine::Plugin
