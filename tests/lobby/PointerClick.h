#pragma once

namespace Engine {
class Component;
class Runtime;
}  // namespace Engine

namespace LobbyTest {

// A press and release of the left mouse button over the widget's middle, a frame of `frame`
// seconds each.
void ClickOn(Engine::Runtime& runtime, const Engine::Component& widget, float frame);

}  // namespace LobbyTest
