#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Vector2.h"

union SDL_Event;

namespace Engine::Sdl {

// Turns SDL's input events into the engine's Input between frames: keys, the mouse, fingers and
// game controllers (opened as they are plugged in, closed as they go).
//
// Positions are in drawable pixels from the bottom-left corner of the window, y up, like the
// renderer's. The mouse and the first finger down drive Input's pointer (button 0 for a finger);
// every finger down is also listed in Touches. All controllers feed Input's one gamepad: sticks
// with y up, buttons by SDL's game-controller button numbers.
class InputFeed {
 public:
  struct Touch {
    std::int64_t finger;
    Vector2 position;
  };

  // Starts SDL's game-controller subsystem and opens the controllers already present.
  explicit InputFeed(Input& input);
  ~InputFeed();
  InputFeed(const InputFeed&) = delete;
  InputFeed& operator=(const InputFeed&) = delete;

  // The window's size in points (event positions) and in pixels (what positions are given in).
  void SetScreen(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);

  void Handle(const SDL_Event& event);

  const std::vector<Touch>& Touches() const { return touches; }
  // UTF-8 text typed since the last EndFrame.
  const std::string& TypedText() const { return typed; }
  std::size_t OpenControllerCount() const { return controllers.size(); }
  // Forgets the frame's typed text (Input's own frame end is the runtime's).
  void EndFrame() { typed.clear(); }

 private:
  Vector2 FromPoints(int x, int y) const;
  Vector2 FromFraction(float x, float y) const;
  void OpenController(int deviceIndex);
  void CloseController(std::int32_t instance);
  void HandleFinger(const SDL_Event& event);

  Input& input;
  std::vector<std::int32_t> controllers;
  std::vector<Touch> touches;
  std::int64_t primaryFinger = -1;
  bool hasPrimaryFinger = false;
  std::string typed;
  float pointsToPixelsX = 1.0f;
  float pointsToPixelsY = 1.0f;
  float pixelWidth = 1280.0f;
  float pixelHeight = 720.0f;
};

}  // namespace Engine::Sdl
