#include "platform/plugin/PlayerActivity.h"

#include <string>
#include <utility>

#include "platform/java/JavaCalls.h"
#include "platform/java/RegisteredClass.h"

namespace Engine::Plugin {

void PlayerActivity::Register(Java::JavaRegistry& registry, std::shared_ptr<PlayerActivity> activity) {
  Java::RegisteredClass<PlayerActivity>(registry, std::string(Java::player_activity_class))
      .StaticField(std::string(Java::current_activity_field), [activity = std::move(activity)] { return activity; });
}

}  // namespace Engine::Plugin
