#pragma once

#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/core/object/Handle.h"
#include "platform/core/runtime/FrameSystem.h"
#include "platform/ui/events/EventRouter.h"
#include "platform/ui/layout/FixedWidthFontMetrics.h"
#include "platform/ui/layout/Rect.h"
#include "platform/ui/layout/RectPlacement.h"

namespace Engine {
class Component;
class GameObject;
class Runtime;
}  // namespace Engine

namespace Engine::UI {

class Canvas;
class FontMetrics;
class Graphic;

// The user interface of one runtime: its canvases, their layout and draw order, and the routing
// of pointer and keyboard events. It adds itself to the runtime on construction and removes
// itself on destruction, and must outlive the canvases' objects' frames.
//
// Once per frame, after routines (see Runtime::Step), it lays every canvas out against the
// screen and then routes that frame's input, so handlers run before LateUpdate and a frame call
// sees the pointer's effect from the next frame on. The backend calls PrepareDraw before drawing.
class UISystem : public FrameSystem {
 public:
  explicit UISystem(Runtime& runtime);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // The system of the component's runtime; std::logic_error when there is none.
  static UISystem& Of(const Component& component);

  Runtime& GetRuntime() const { return runtime; }
  // In pixels; the backend reports the window's size.
  Vector2 ScreenSize() const { return screenSize; }
  void SetScreenSize(Vector2 value) { screenSize = value; }
  const FontMetrics& Fonts() const { return *fonts; }
  // A fixed-width stand-in until the backend hands in its own, which must outlive this system.
  void UseFontMetrics(const FontMetrics& metrics) { fonts = &metrics; }
  void UseStandInFontMetrics() { fonts = &standInFonts; }
  EventRouter& Events() { return events; }

  // Called by a canvas when it awakes.
  void AddCanvas(Canvas& canvas);
  // Resolves every rectangle and rebuilds the draw list.
  void Layout();
  // Layout, then the mesh of every graphic whose geometry was asked for again.
  void PrepareDraw();
  // Drawn graphics from back to front, as of the last layout.
  const std::vector<Handle<Graphic>>& DrawList() const { return drawList; }
  // The topmost pointer target under the point whose canvas groups let pointers through, or null.
  Graphic* Raycast(Vector2 screen) const;

  FrameStage Stage() const override { return FrameStage::UserInterface; }
  void AfterRoutines(float deltaTime, float unscaledDeltaTime) override;

 private:
  void LayOut(GameObject& object, const Rect& parentRect, const RectPlacement& parentPlacement);

  Runtime& runtime;
  Vector2 screenSize{1280.0f, 720.0f};
  FixedWidthFontMetrics standInFonts;
  const FontMetrics* fonts = &standInFonts;
  std::vector<Handle<Canvas>> canvases;
  std::vector<Handle<Graphic>> drawList;
  // Scratch of Layout, kept so that a frame's layout does not allocate.
  std::vector<Canvas*> layoutRoots;
  EventRouter events{*this};
};

}  // namespace Engine::UI
