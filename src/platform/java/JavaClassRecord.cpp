/*
 * Keeps one class's members in a map per role, so a static and an instance method may share a
 * name.
 */
#include "platform/java/JavaClassRecord.h"

#include <stdexcept>
#include <utility>

namespace Engine::Java {

JavaClassRecord::JavaClassRecord(std::string name) : name(std::move(name)) {}

void JavaClassRecord::Add(Role role, std::string memberName, Member member) {
  auto& ofRole = members[static_cast<std::size_t>(role)];
  // Overloads are refused too, since parameter kinds play no part in the key; emplace alone would
  // silently keep the first member.
  if (ofRole.contains(memberName)) throw std::logic_error(name + "." + memberName + " is registered twice");
  ofRole.emplace(std::move(memberName), std::move(member));
}

const JavaClassRecord::Member* JavaClassRecord::Find(Role role, std::string_view memberName) const {
  const auto& ofRole = members[static_cast<std::size_t>(role)];
  const auto found = ofRole.find(memberName);
  return found == ofRole.end() ? nullptr : &found->second;
}

}  // namespace Engine::Java
