#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/java/CallableTraits.h"
#include "platform/java/JavaBinding.h"
#include "platform/java/JavaClassRecord.h"
#include "platform/java/JavaRegistry.h"

namespace Engine::Java {

// Registers a C++ class under a Java name and gives it members, whose Java kinds are read from
// their C++ types: bool, std::int32_t, float, std::string (also as const std::string&), JavaObject,
// JavaClass, and std::shared_ptr<U> for an object of the class registered for U. The objects are
// instances of T (void for a class of static members only).
//
//   RegisteredClass<Player> player(registry, "com.example.Player");
//   player.Constructor([] { return std::make_shared<Player>(); })
//       .Method("setFile", &Player::SetFile)
//       .StaticField("version", [] { return std::int32_t{3}; });
//
// The registry keeps what is registered; this object may go once the members are added. A class
// that works on a thread of its own keeps that work's state apart from T and lets T's destructor
// cancel it, so releasing the object's last handle cancels the work.
template <class T>
class RegisteredClass {
 public:
  RegisteredClass(JavaRegistry& registry, std::string name)
      : registry(registry), record(registry.AddClass(std::move(name), InstanceType())) {}

  // `make(arguments...)` returns the new object as std::shared_ptr<T>.
  template <class F>
  RegisteredClass& Constructor(F make) requires(!std::is_void_v<T>) {
    static_assert(std::is_same_v<typename CallableTraits<F>::Result, std::shared_ptr<T>>,
                  "a constructor returns std::shared_ptr<T>");
    return Add(JavaClassRecord::Role::Constructor, std::string(JavaClassRecord::constructor_name), std::move(make),
               typename CallableTraits<F>::Parameters{});
  }

  template <class F>
  RegisteredClass& StaticMethod(std::string name, F body) {
    return Add(JavaClassRecord::Role::StaticMethod, std::move(name), std::move(body),
               typename CallableTraits<F>::Parameters{});
  }

  // `read()` runs on every read of the field, so it gives the value as it is then.
  template <class F>
  RegisteredClass& StaticField(std::string name, F read) {
    static_assert(std::is_same_v<typename CallableTraits<F>::Parameters, TypeList<>>, "a field read takes nothing");
    return Add(JavaClassRecord::Role::StaticField, std::move(name), std::move(read), TypeList<>{});
  }

  // `body` is a member function of T, or a callable taking T& and then the arguments.
  template <class F>
  RegisteredClass& Method(std::string name, F body) requires(!std::is_void_v<T>) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      return AddMethod(std::move(name), std::move(body), typename CallableTraits<F>::Parameters{});
    } else {
      return AddMethod(std::move(name), std::move(body), DropSelf(typename CallableTraits<F>::Parameters{}));
    }
  }

 private:
  static std::optional<std::type_index> InstanceType() {
    if constexpr (std::is_void_v<T>) {
      return std::nullopt;
    } else {
      return std::type_index(typeid(T));
    }
  }

  template <class Self, class... A>
  static TypeList<A...> DropSelf(TypeList<Self, A...>) {
    return {};
  }

  template <class F, class... A>
  RegisteredClass& Add(JavaClassRecord::Role role, std::string name, F body, TypeList<A...> parameters) {
    return Bind(role, std::move(name), std::type_identity<typename CallableTraits<F>::Result>{}, parameters,
                [body = std::move(body)](void*, auto&&... arguments) {
                  return body(std::forward<decltype(arguments)>(arguments)...);
                });
  }

  template <class F, class... A>
  RegisteredClass& AddMethod(std::string name, F body, TypeList<A...> parameters) {
    return Bind(JavaClassRecord::Role::Method, std::move(name),
                std::type_identity<typename CallableTraits<F>::Result>{}, parameters,
                [body = std::move(body)](void* self, auto&&... arguments) {
                  return std::invoke(body, *static_cast<T*>(self), std::forward<decltype(arguments)>(arguments)...);
                });
  }

  // `call(self, arguments...)` with the arguments already in their C++ types.
  template <class R, class... A, class Call>
  RegisteredClass& Bind(JavaClassRecord::Role role, std::string name, std::type_identity<R>, TypeList<A...>,
                        Call call) {
    JavaRegistry& owner = registry;
    JavaClassRecord::Body body = [&owner, call = std::move(call)](void* self, std::span<const JavaValue> arguments) {
      return Run<std::remove_cvref_t<R>, std::remove_cvref_t<A>...>(owner, call, self, arguments,
                                                                    std::index_sequence_for<A...>{});
    };
    record.Add(role, std::move(name),
               {ResultKind<std::remove_cvref_t<R>>(), {JavaBinding<std::remove_cvref_t<A>>::kind...}, std::move(body)});
    return *this;
  }

  template <class R, class... A, class Call, std::size_t... I>
  static JavaValue Run(JavaRegistry& owner, const Call& call, void* self, std::span<const JavaValue> arguments,
                       std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      call(self, JavaBinding<A>::FromJava(arguments[I], owner)...);
      return {};
    } else {
      return JavaBinding<R>::ToJava(call(self, JavaBinding<A>::FromJava(arguments[I], owner)...), owner);
    }
  }

  template <class R>
  static constexpr JavaKind ResultKind() {
    if constexpr (std::is_void_v<R>) {
      return JavaKind::Void;
    } else {
      return JavaBinding<R>::kind;
    }
  }

  JavaRegistry& registry;
  JavaClassRecord& record;
};

}  // namespace Engine::Java
