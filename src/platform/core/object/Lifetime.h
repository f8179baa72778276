#pragma once

#include <memory>

namespace Engine {

// What a weak handle holds on to: readable after its target is gone, and false from then on.
struct LifeToken {
  bool alive = true;
};

// Base of everything a weak handle can refer to. The token is made on the first request, so
// objects that nobody holds a handle to cost nothing extra; it reads as dead once the target
// is destroyed.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  std::shared_ptr<const LifeToken> Life() const;

 protected:
  ~Lifetime();

 private:
  mutable std::shared_ptr<LifeToken> token;
};

}  // namespace Engine
