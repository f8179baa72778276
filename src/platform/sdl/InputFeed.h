#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/input/Input.h"
#include "platform/core/math/Vector2.h"

union SDL_Event;
struct SDL_ControllerAxisEvent;
struct SDL_DropEvent;

namespace Engine::Sdl {

// Turns SDL's input events into the engine's InputEvents and pushes them into Input, the one way
// input reaches the game (see Input): keys, the mouse and its wheel, fingers, typed text, game controllers
// (opened as they are plugged in, closed as they go) and files dropped on the window.
//
// Positions are in drawable pixels from the bottom-left corner of the window, y up, like the
// renderer's. The mouse drives Input's pointer; each finger is one of Input's touches, numbered
// from 0 while it is down (SDL's copies of touches as mouse events are dropped, so a tap is never
// seen twice). All controllers feed Input's one gamepad, each as the pad of its SDL instance id:
// sticks with y up, buttons by what SDL's game-controller mapping names them (buttons the
// gamepad has no name for are ignored).
class InputFeed {
 public:
  // Starts SDL's game-controller subsystem and opens the controllers already present.
  explicit InputFeed(Input& input);
  ~InputFeed();
  InputFeed(const InputFeed&) = delete;
  InputFeed& operator=(const InputFeed&) = delete;

  // The window's size in points (event positions) and in pixels (what positions are given in).
  void SetScreen(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);

  // Every event SDL hands out goes here once: a drop event's file name is SDL's to hand over and
  // is freed here.
  void Handle(const SDL_Event& event);

  std::size_t OpenControllerCount() const { return controllers.size(); }

 private:
  // An open controller and the sticks it reported, so one axis can move without the other.
  struct Controller {
    std::int32_t instance = 0;
    std::array<Vector2, Input::gamepad_sticks> sticks{};
  };

  Vector2 FromPoints(int x, int y) const;
  Vector2 FromFraction(float x, float y) const;
  void OpenController(int deviceIndex);
  void CloseController(std::int32_t instance);
  void HandleFinger(const SDL_Event& event);
  void HandleAxis(const SDL_ControllerAxisEvent& event);
  void HandleDrop(const SDL_DropEvent& event);

  Input& input;
  std::vector<Controller> controllers;
  // SDL's ids of the fingers down, each at the index that is its touch id; empty slots are free.
  std::vector<std::optional<std::int64_t>> fingers;
  float pointsToPixelsX = 1.0f;
  float pointsToPixelsY = 1.0f;
  float pixelWidth = 1280.0f;
  float pixelHeight = 720.0f;
};

}  // namespace Engine::Sdl
