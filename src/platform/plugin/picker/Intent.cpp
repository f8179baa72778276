/*
 * Binds Intent to the Java registry, so that Java-side calls reach the C++ object.
 */
#include "platform/plugin/picker/Intent.h"

#include "platform/java/JavaClass.h"
#include "platform/java/JavaObject.h"
#include "platform/java/RegisteredClass.h"

namespace Engine::Plugin {

void Intent::Register(Java::JavaRegistry& registry) {
  Java::RegisteredClass<Intent>(registry, std::string(class_name))
      .Constructor([] { return std::make_shared<Intent>(); })
      .Method("setClass", [&registry](Intent& self, Java::JavaObject, Java::JavaClass target) {
        self.SetTargetClass(registry.NameOf(target));
        // Returning itself this way needs an object already held by a shared_ptr, as the
        // constructor above makes it.
        return self.shared_from_this();
      });
}

}  // namespace Engine::Plugin
