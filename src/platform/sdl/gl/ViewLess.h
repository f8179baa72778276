#pragma once

#include <string>
#include <string_view>
#include <tuple>

namespace Engine::Sdl {

// Orders tuple keys with their strings compared as views, so a map keyed by owned strings can be
// searched with string views without building a key.
struct ViewLess {
  using is_transparent = void;

  template <class... A, class... B>
  bool operator()(const std::tuple<A...>& a, const std::tuple<B...>& b) const {
    return AsViews(a) < AsViews(b);
  }

 private:
  template <class... T>
  static auto AsViews(const std::tuple<T...>& key) {
    return std::apply([](const auto&... parts) { return std::tuple(View(parts)...); }, key);
  }
  static std::string_view View(const std::string& text) { return text; }
  static std::string_view View(std::string_view text) { return text; }
  template <class T>
  static T View(const T& value) {
    return value;
  }
};

}  // namespace Engine::Sdl
