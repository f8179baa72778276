#pragma once

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/java/JavaKind.h"
#include "platform/java/JavaValue.h"

namespace Engine::Java {

// A class of a JavaRegistry: its members by role and name, each with the kinds it declares.
class JavaClassRecord {
 public:
  enum class Role { Constructor, StaticMethod, Method, StaticField };

  // The constructor's name, as JNI spells it.
  static constexpr std::string_view constructor_name = "<init>";

  // Runs a member with arguments already checked against its kinds; `self` is the object for an
  // instance method and null otherwise. Returns a value of the member's result kind.
  using Body = std::function<JavaValue(void* self, std::span<const JavaValue> arguments)>;

  struct Member {
    JavaKind result;  // a constructor's is Object, a field's is its own kind
    std::vector<JavaKind> parameters;
    Body body;
  };

  explicit JavaClassRecord(std::string name);

  const std::string& Name() const { return name; }

  // Throws std::logic_error when the role already has a member of that name.
  void Add(Role role, std::string memberName, Member member);
  // Null when there is none.
  const Member* Find(Role role, std::string_view memberName) const;

 private:
  std::string name;
  std::array<std::map<std::string, Member, std::less<>>, 4> members;
};

}  // namespace Engine::Java
