#pragma once

#include <type_traits>

namespace Engine::Java {

template <class... A>
struct TypeList {};

// The result and parameters of a function pointer, a member function pointer (parameters without
// the object) or a callable with one operator() (a lambda that is not generic).
template <class F>
struct CallableTraits : CallableTraits<decltype(&std::remove_cvref_t<F>::operator())> {};

template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
  using Result = R;
  using Parameters = TypeList<A...>;
};
template <class R, class... A>
struct CallableTraits<R (*)(A...) noexcept> : CallableTraits<R (*)(A...)> {};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...)> : CallableTraits<R (*)(A...)> {};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const> : CallableTraits<R (*)(A...)> {};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) noexcept> : CallableTraits<R (*)(A...)> {};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const noexcept> : CallableTraits<R (*)(A...)> {};

}  // namespace Engine::Java
