#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/input/Input.h"
#include "platform/core/math/Vector2.h"

union SDL_Event;

namespace Engine::Sdl {

// Turns SDL's input events into the engine's Input between frames: keys, the mouse, fingers and
// game controllers (opened as they are plugged in, closed as they go).
//
// Positions are in drawable pixels from the bottom-left corner of the window, y up, like the
// renderer's. The mouse drives Input's pointer; each finger is one of Input's touches, numbered
// from 0 while it is down (SDL's copies of touches as mouse events are dropped, so a tap is never
// seen twice). Typed text goes to Input's typed text. All controllers feed Input's one gamepad:
// sticks with y up, buttons by SDL's game-controller button numbers.
class InputFeed {
 public:
  // Starts SDL's game-controller subsystem and opens the controllers already present.
  explicit InputFeed(Input& input);
  ~InputFeed();
  InputFeed(const InputFeed&) = delete;
  InputFeed& operator=(const InputFeed&) = delete;

  // The window's size in points (event positions) and in pixels (what positions are given in).
  void SetScreen(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);

  void Handle(const SDL_Event& event);

  std::size_t OpenControllerCount() const { return controllers.size(); }

 private:
  Vector2 FromPoints(int x, int y) const;
  Vector2 FromFraction(float x, float y) const;
  void OpenController(int deviceIndex);
  void CloseController(std::int32_t instance);
  void HandleFinger(const SDL_Event& event);

  Input& input;
  std::vector<std::int32_t> controllers;
  // SDL's ids of the fingers down, each at the index that is its touch id; empty slots are free.
  std::vector<std::optional<std::int64_t>> fingers;
  float pointsToPixelsX = 1.0f;
  float pointsToPixelsY = 1.0f;
  float pixelWidth = 1280.0f;
  float pixelHeight = 720.0f;
};

}  // namespace Engine::Sdl
