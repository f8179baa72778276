#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine::Java {
class JavaRegistry;
}

namespace Engine::Plugin {

// The desktop's "android.content.Intent", as far as the game uses it: an explicit intent naming the
// activity class to start.
class Intent : public std::enable_shared_from_this<Intent> {
 public:
  static constexpr std::string_view class_name = "android.content.Intent";

  // Registers the class: a constructor without arguments and "setClass" (context, class), which
  // returns the intent itself, as Java's does.
  static void Register(Java::JavaRegistry& registry);

  // The class's name, as Java's Class.getName gives it; empty until set.
  const std::string& TargetClass() const { return targetClass; }
  void SetTargetClass(std::string name) { targetClass = std::move(name); }

 private:
  std::string targetClass;
};

}  // namespace Engine::Plugin
