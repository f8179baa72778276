#pragma once

namespace PelkGame {

// A named pool of ObjectPoolManager; it holds nothing yet.
class ObjectPool {};

}  // namespace PelkGame
