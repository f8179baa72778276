// The user interface's own share of a frame: a canvas of 20 panels of 15 widgets each (buttons
// with labels and images, a 2-level tree of 620 objects), laid out against the screen, with two
// touches held (one dragging a joystick) routed every frame, then the draw preparation. Layout
// resolves every rectangle every frame, so the figure is the steady cost, not a cached one.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/input/Input.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiScene.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Joystick.h"
#include "platform/ui/widgets/Text.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;

constexpr int panels = 20;
constexpr int widgets_per_panel = 15;

void BM_UiFrame(benchmark::State& state) {
  Engine::Runtime runtime;
  Engine::UI::UISystem ui(runtime);
  ui.SetScreenSize({2400, 1080});
  GameObject& canvasObject = runtime.CreateObject("Canvas");
  canvasObject.AddComponent<Engine::UI::Canvas>().SetMatchWidthOrHeight(1.0f);
  for (int p = 0; p < panels; ++p) {
    GameObject& panel = canvasObject.CreateChild("panel" + std::to_string(p));
    UiScene::Place(panel, {static_cast<float>(p % 5) * 300.0f + 300.0f, static_cast<float>(p / 5) * 170.0f, 290, 160});
    for (int w = 0; w < widgets_per_panel; ++w) {
      GameObject& widget = panel.CreateChild("widget");
      UiScene::Place(widget, {static_cast<float>(w % 5) * 58.0f, static_cast<float>(w / 5) * 53.0f, 56, 50});
      widget.AddComponent<Engine::UI::Image>().SetSprite("Sprites/button.png", {64, 64}, {8, 8, 8, 8});
      widget.AddComponent<Engine::UI::Button>();
      GameObject& label = widget.CreateChild("label");
      UiScene::Place(label, {0, 0, 56, 50});
      auto& text = label.AddComponent<Engine::UI::Text>();
      text.SetText("Play " + std::to_string(w));
      text.SetRaycastTarget(false);
    }
  }
  GameObject& stickArea = canvasObject.CreateChild("stick");
  UiScene::Place(stickArea, {0, 0, 280, 280});
  stickArea.AddComponent<Engine::UI::Graphic>();
  auto& stick = stickArea.AddComponent<Engine::UI::Joystick>();
  GameObject& base = stickArea.CreateChild("base");
  stick.SetBase(&UiScene::Place(base, {40, 40, 200, 200}));
  base.AddComponent<Engine::UI::Image>();

  Engine::Input& input = runtime.GetInput();
  input.Push(Engine::InputEvent::TouchMove{1, {200, 200}});
  input.Push(Engine::InputEvent::TouchMove{2, {900, 200}});
  runtime.Step(1.0f / 60.0f);
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 100.0f ? 0.0f : x + 1.0f;
    input.Push(Engine::InputEvent::TouchMove{1, {200.0f + x, 200.0f}});
    runtime.Step(1.0f / 60.0f);
    ui.PrepareDraw();
    benchmark::DoNotOptimize(stick.Horizontal());
  }
  state.counters["drawn"] = static_cast<double>(ui.DrawList().size());
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
