/*
 * Serves Java-style calls from registered C++ members. AddClass fills two maps, by name and by C++
 * type; FindClass and Wrap use them to make handles whose references point at a class record. New,
 * CallStatic, Call and GetStatic take the record back out of the handle and all go through Invoke,
 * which finds the member, checks the kinds and runs its body. Classes must therefore be registered
 * before they are looked up or their instances wrapped.
 */
#include "platform/java/JavaRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/java/JavaException.h"
#include "platform/java/JavaReference.h"

namespace Engine::Java {

namespace {

using Role = JavaClassRecord::Role;

// The record belongs to the registry, so this reference is usable only while the registry lives.
struct ClassReference final : JavaReference {
  explicit ClassReference(const JavaClassRecord& record) : record(record) {}
  const JavaClassRecord& record;
};

// Holds a share of the instance with its type erased; `type` remembers what it was wrapped as, so
// that Unwrap can check before the cast back.
struct ObjectReference final : JavaReference {
  ObjectReference(const JavaClassRecord& record, std::type_index type, std::shared_ptr<void> instance)
      : record(record), type(type), instance(std::move(instance)) {}
  const JavaClassRecord& record;
  std::type_index type;
  std::shared_ptr<void> instance;
};

std::string_view RoleName(Role role) {
  switch (role) {
    case Role::Constructor: return "constructor";
    case Role::StaticMethod: return "static method";
    case Role::Method: return "method";
    case Role::StaticField: return "static field";
  }
  return "member";
}

std::string KindList(const std::vector<JavaKind>& kinds) {
  std::string list = "(";
  for (const JavaKind kind : kinds) {
    // A length of 1 means only the bracket is there, so no comma leads: Int and Float give "(int,
    // float)", no kinds give "()".
    if (list.size() > 1) list += ", ";
    list += JavaKindName(kind);
  }
  return list + ")";
}

std::vector<JavaKind> KindsOf(std::span<const JavaValue> values) {
  std::vector<JavaKind> kinds;
  for (const JavaValue& value : values) kinds.push_back(KindOf(value));
  return kinds;
}

// Only handles this registry made; another environment's would not be ours to cast.
template <class Reference>
const Reference& OwnReference(const JavaHandle& handle, const JavaEnvironment& registry) {
  // A null handle already throws in Environment(). The cast then tells class references from
  // object references.
  const auto* reference =
      &handle.Environment() == &registry ? dynamic_cast<const Reference*>(&handle.Reference()) : nullptr;
  if (!reference) throw JavaException("a handle of another Java environment");
  return *reference;
}

}  // namespace

JavaRegistry::~JavaRegistry() {
  // Another environment may have been made current since, and that one must stay.
  if (IsCurrent(*this)) SetCurrent(nullptr);
}

JavaClassRecord& JavaRegistry::AddClass(std::string name, std::optional<std::type_index> instanceType) {
  if (classes.contains(name)) throw std::logic_error("Java class " + name + " is registered twice");
  // Both checks come before either insertion, so a refused class leaves the two maps unchanged.
  if (instanceType && classesByInstanceType.contains(*instanceType)) {
    throw std::logic_error("Java class " + name + " has a C++ type that another class has");
  }
  // Each record has its own allocation, so its address holds for references and the type map as
  // more classes are added.
  auto& record = *classes.emplace(name, std::make_unique<JavaClassRecord>(name)).first->second;
  if (instanceType) classesByInstanceType.emplace(*instanceType, &record);
  return record;
}

JavaClass JavaRegistry::FindClass(std::string_view name) {
  const auto found = classes.find(name);
  if (found == classes.end()) throw JavaException("no Java class " + std::string(name));
  return JavaClass(*this, std::make_shared<ClassReference>(*found->second));
}

JavaObject JavaRegistry::New(const JavaClass& type, std::span<const JavaValue> arguments) {
  // The get relies on Invoke having matched the constructor's declared result kind, Object.
  return std::get<JavaObject>(Invoke(RecordOf(type), Role::Constructor, JavaClassRecord::constructor_name,
                                     JavaKind::Object, nullptr, arguments));
}

JavaValue JavaRegistry::CallStatic(const JavaClass& type, std::string_view method, JavaKind result,
                                   std::span<const JavaValue> arguments) {
  return Invoke(RecordOf(type), Role::StaticMethod, method, result, nullptr, arguments);
}

JavaValue JavaRegistry::Call(const JavaObject& object, std::string_view method, JavaKind result,
                             std::span<const JavaValue> arguments) {
  // The record comes from the object itself, so `self` is an instance of the type its method
  // bodies cast to.
  const auto& reference = OwnReference<ObjectReference>(object, *this);
  return Invoke(reference.record, Role::Method, method, result, reference.instance.get(), arguments);
}

JavaValue JavaRegistry::GetStatic(const JavaClass& type, std::string_view field, JavaKind kind) {
  return Invoke(RecordOf(type), Role::StaticField, field, kind, nullptr, {});
}

JavaObject JavaRegistry::Wrap(std::type_index type, std::shared_ptr<void> instance) {
  if (!instance) return JavaObject();
  const auto found = classesByInstanceType.find(type);
  if (found == classesByInstanceType.end()) throw JavaException("no Java class for this C++ type");
  return JavaObject(*this, std::make_shared<ObjectReference>(*found->second, type, std::move(instance)));
}

std::shared_ptr<void> JavaRegistry::Unwrap(std::type_index type, const JavaObject& object) const {
  if (!object) return nullptr;
  const auto& reference = OwnReference<ObjectReference>(object, *this);
  // The types must match exactly: an instance wrapped as a derived class is refused for its base,
  // since the cast back from void allows no conversion.
  if (reference.type != type) throw JavaException("an object of " + reference.record.Name() + " where another is due");
  return reference.instance;
}

const JavaClassRecord& JavaRegistry::RecordOf(const JavaClass& type) const {
  return OwnReference<ClassReference>(type, *this).record;
}

JavaValue JavaRegistry::Invoke(const JavaClassRecord& record, Role role, std::string_view name, JavaKind result,
                               void* self, std::span<const JavaValue> arguments) const {
  // Named only for a failure: a call made every frame (a song's position) allocates nothing.
  const auto member = [&] { return record.Name() + "." + std::string(name); };
  const JavaClassRecord::Member* found = record.Find(role, name);
  if (!found) throw JavaException("no " + std::string(RoleName(role)) + " " + member());
  // All checks come before the body runs, so a mismatched call has no side effects.
  if (found->result != result) {
    throw JavaException(member() + " is " + std::string(JavaKindName(found->result)) + ", not " +
                        std::string(JavaKindName(result)));
  }
  // Comparing both ranges by their ends covers the count too, so bodies can index their arguments
  // without checking: one Int passed where Int and Float are declared fails here.
  if (!std::equal(arguments.begin(), arguments.end(), found->parameters.begin(), found->parameters.end(),
                  [](const JavaValue& value, JavaKind kind) { return KindOf(value) == kind; })) {
    throw JavaException(member() + " takes " + KindList(found->parameters) + ", not " + KindList(KindsOf(arguments)));
  }
  try {
    return found->body(self, arguments);
  } catch (const JavaException&) {
    // Must precede the std::exception handler, which would catch this derived type as well and
    // prefix a message that is already the bridge's own.
    throw;
  } catch (const std::exception& failure) {
    // What a Java method throws reaches the caller as the bridge's failure.
    throw JavaException(member() + ": " + failure.what());
  }
}

}  // namespace Engine::Java
