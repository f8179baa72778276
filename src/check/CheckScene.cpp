/*
 * Builds the check scene from constants, in two independent halves: the world of road, balls and
 * particles, and a canvas with the widgets. Register only hands the runtime a callback, and Build
 * then makes the world and the interface in the scene it is given. The two halves share no
 * objects, which is why the world can be built alone. Once built, the scene runs through its
 * components: the ball stream moves the balls, and the button's listener changes the label and the
 * progress bar.
 */
#include "check/CheckScene.h"

#include <iterator>
#include <memory>
#include <string>

#include "check/BallStream.h"
#include "check/FrameReadout.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Joystick.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/Toggle.h"

namespace Engine {

namespace {

// Behind and above the road's near end, looking a little down it.
constexpr Vector3 camera_position{0.0f, 3.0f, -6.0f};
constexpr float camera_pitch = 12.0f;
// Narrower than the view at its near end, so the sky shows in the bottom corners.
constexpr float road_width = 6.0f;
constexpr float road_length = 100.0f;
// With the length of 100 the road runs from z = -5 to 95, past both ends of the balls' path.
constexpr float road_near = -5.0f;
constexpr Color road_color{0.16f, 0.14f, 0.3f};
constexpr Color edge_color{1.0f, 1.0f, 1.0f, 0.85f};
constexpr float edge_width = 0.12f;

// Balls fly from the far end to just behind the camera's view, then start again.
constexpr float ball_speed = 12.0f;
constexpr float ball_nearest = -2.0f;
constexpr float ball_farthest = 90.0f;
constexpr float ball_size = 0.6f;
constexpr float ball_lowest = 0.4f;
constexpr float ball_highest = 3.0f;
// With half a ball's size added, 2.6 + 0.3 = 2.9 stays inside the road's half width of 3.
constexpr float ball_side = 2.6f;
// The marker hovers over its ball, in the ball's units.
constexpr float marker_height = 1.3f;
constexpr Color marker_color{1.0f, 1.0f, 1.0f, 0.9f};
// The same balls every run.
constexpr int ball_seed = 7;

constexpr int sparks_per_fountain = 200;
constexpr float spark_lifetime = 1.0f;
constexpr Color spark_color{1.0f, 0.92f, 0.7f};
// Outside the road's half width of 3, so the fountains stand beside it.
constexpr float fountain_side = 3.4f;
constexpr float fountain_first = 4.0f;
constexpr float fountain_spacing = 4.0f;
constexpr Vector3 burst_position{0.0f, 4.5f, 40.0f};
constexpr int burst_count = 150;
constexpr float burst_period = 1.5f;
constexpr Color burst_color{0.7f, 0.95f, 1.0f};

constexpr Color panel_color{0.05f, 0.05f, 0.12f, 0.78f};
constexpr Color widget_color{0.22f, 0.3f, 0.6f};
constexpr Color field_color{0.12f, 0.12f, 0.2f};
constexpr Color check_color{0.9f, 0.95f, 1.0f};
constexpr Color progress_back_color{0.15f, 0.15f, 0.25f};
constexpr Color progress_fill_color{0.4f, 0.85f, 1.0f};
constexpr Color knob_color{1.0f, 1.0f, 1.0f};
constexpr float start_progress = 0.4f;
constexpr int label_font_size = 26;
constexpr int widget_font_size = 22;
constexpr int readout_font_size = 18;

// The rectangle is measured from the parent's bottom left corner, so children of a widget start
// again at 0, 0 instead of using canvas positions.
UI::Image& AddImage(GameObject& parent, const char* name, UI::Rect r, Color color) {
  auto& image = UI::RectTransform::CreateChildAt(parent, name, r).AddComponent<UI::Image>();
  image.SetColor(color);
  return image;
}

UI::Text& AddText(GameObject& parent, const char* name, UI::Rect r, std::string text, int size,
                  UI::Text::Alignment alignment = UI::Text::Alignment::MiddleLeft) {
  return UI::RectTransform::CreateChildAt(parent, name, r)
      .AddComponent<UI::Text>()
      .SetLabel(std::move(text), size, alignment, CheckScene::label_color);
}

void BuildInterface(Scene& scene, const FrameFigureSource& figures) {
  GameObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<UI::Canvas>();

  auto& panel = AddImage(canvasObject, "Panel", CheckScene::panel, panel_color);
  // The panel is only a backdrop and should not catch the pointer.
  panel.SetRaycastTarget(false);
  auto& label = AddText(canvasObject, CheckScene::label_name, CheckScene::label, "Vexlo check", label_font_size,
                        UI::Text::Alignment::MiddleCenter);

  auto& progressBack = AddImage(canvasObject, CheckScene::progress_name, CheckScene::progress_bar, progress_back_color);
  auto& progress = progressBack.GetGameObject().AddComponent<UI::ProgressBar>();
  // The fill is a child with the bar's full size, 280 × 28; the fill amount decides how much of it
  // shows.
  progress.SetFill(&AddImage(progressBack.GetGameObject(), "Fill",
                             {0.0f, 0.0f, CheckScene::progress_bar.width, CheckScene::progress_bar.height},
                             progress_fill_color));
  progress.SetFillAmount(start_progress);

  auto& buttonImage = AddImage(canvasObject, CheckScene::button_name, CheckScene::button, widget_color);
  auto& button = buttonImage.GetGameObject().AddComponent<UI::Button>();
  AddText(buttonImage.GetGameObject(), "Caption", {0.0f, 0.0f, CheckScene::button.width, CheckScene::button.height},
          "Press", widget_font_size, UI::Text::Alignment::MiddleCenter);
  // The closure keeps handles, not references, because the button may outlive the label or the
  // bar: Get gives null for a destroyed one and that step is skipped. The count lives in the
  // closure, hence mutable. From 0.4, six presses of 0.1 fill the bar.
  button.onClick.AddListener(
      [presses = 0, label = Handle<UI::Text>(label), progress = Handle<UI::ProgressBar>(progress)]() mutable {
        ++presses;
        if (auto* text = label.Get())
          text->SetText("Pressed " + std::to_string(presses) + (presses == 1 ? " time" : " times"));
        if (auto* bar = progress.Get()) bar->SetFillAmount(bar->FillAmount() + CheckScene::press_progress);
      });

  auto& toggleBox = AddImage(canvasObject, "Toggle", CheckScene::toggle, field_color);
  auto& toggle = toggleBox.GetGameObject().AddComponent<UI::Toggle>();
  // An inset of 8 on each side leaves a mark of 28 × 28 in the box of 44.
  auto& check =
      AddImage(toggleBox.GetGameObject(), "CheckMark",
               {8.0f, 8.0f, CheckScene::toggle.width - 16.0f, CheckScene::toggle.height - 16.0f}, check_color);
  // The mark covers most of the box, so it lets clicks through to the toggle underneath.
  check.SetRaycastTarget(false);
  toggle.SetCheckMark(&check);
  // Sets the starting state without calling change listeners, as no user has switched anything
  // yet.
  toggle.SetIsOnWithoutNotify(true);
  AddText(canvasObject, "ToggleLabel", CheckScene::toggle_label, "Sound on", widget_font_size);

  auto& fieldBack = AddImage(canvasObject, "InputField", CheckScene::input_field, field_color);
  auto& field = fieldBack.GetGameObject().AddComponent<UI::InputField>();
  auto& fieldText = AddText(fieldBack.GetGameObject(), "Text",
                            {12.0f, 0.0f, CheckScene::input_field.width - 24.0f, CheckScene::input_field.height}, "",
                            widget_font_size);
  // Comes before SetText, so the field already has a label to show its first text in. That label
  // is inset by 12 on both sides, 280 - 24 = 256 wide.
  field.SetTextComponent(&fieldText);
  field.SetText("Player one");

  // The clear image draws nothing visible but gives the whole 280 × 280 area a surface to touch.
  // Base and knob are not raycast targets, so a touch on them still reaches the joystick.
  auto& area = AddImage(canvasObject, CheckScene::joystick_name, CheckScene::joystick_area, Color::Clear());
  auto& joystick = area.GetGameObject().AddComponent<UI::Joystick>();
  auto& base = AddImage(area.GetGameObject(), "Base", CheckScene::joystick_base, CheckScene::base_color);
  base.SetSprite(CheckScene::marker_sprite);
  base.SetRaycastTarget(false);
  auto& knob =
      AddImage(base.GetGameObject(), "Knob", {0.0f, 0.0f, CheckScene::knob_size, CheckScene::knob_size}, knob_color);
  knob.SetSprite(CheckScene::marker_sprite);
  knob.SetRaycastTarget(false);
  UI::RectTransform& knobRect = knob.GetRectTransform();
  // AddImage places by the bottom left corner. Moving anchors and pivot to the middle makes an
  // anchored position of zero mean centred, so the offset the joystick gives the knob counts from
  // the base's centre. The position is set last because it is measured from the anchors.
  knobRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  knobRect.SetPivot({0.5f, 0.5f});
  knobRect.SetAnchoredPosition({0.0f, 0.0f});
  joystick.SetBase(&base.GetRectTransform());
  joystick.SetKnob(&knobRect);
  joystick.SetGamepadStick(0);

  auto& readout =
      AddText(canvasObject, "FrameReadout", CheckScene::readout, "", readout_font_size, UI::Text::Alignment::UpperLeft);
  // Sits on the same object as the empty text and keeps using the figures after this function
  // returns.
  readout.GetGameObject().AddComponent<FrameReadout>(figures);
}

}  // namespace

void CheckScene::BuildWorld(Scene& scene) {
  auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  camera.GetTransform().SetPosition(camera_position);
  camera.GetTransform().SetEulerAngles(Vector3(camera_pitch, 0.0f, 0.0f));
  auto sky = std::make_shared<Material>(ShaderKind::GradientBackground);
  sky->SetColor("ColorA", CheckScene::sky_bottom);
  sky->SetColor("ColorB", CheckScene::sky_top);
  camera.SetBackground(sky);

  // One material serves the road and all balls. Their colours are set as properties of each
  // renderer; setting a colour on the material itself would change them all.
  auto lit = std::make_shared<Material>(ShaderKind::Lit);
  auto& road = scene.CreateObject("Road").AddComponent<MeshRenderer>(MeshShape::Box);
  road.SetSharedMaterial(lit);
  road.SetPropertyColor("_Color", road_color);
  // The centre lies at z = -5 + 50 = 45. With a height of 0.2, a centre at y = -0.1 puts the
  // road's surface at 0.
  road.GetTransform().SetPosition(Vector3(0.0f, -0.1f, road_near + road_length / 2.0f));
  road.GetTransform().SetLocalScale(Vector3(road_width, 0.2f, road_length));
  for (float side : {-road_width / 2.0f, road_width / 2.0f}) {
    auto& edge = scene.CreateObject("RoadEdge").AddComponent<LineRenderer>();
    // Slightly above the surface, since lines in the same plane as the road would flicker against
    // it.
    edge.SetPositions({Vector3(side, 0.02f, road_near), Vector3(side, 0.02f, road_near + road_length)});
    edge.SetWidth(edge_width);
    edge.SetColor(edge_color);
  }

  GameObject& streamObject = scene.CreateObject("Balls");
  auto& stream = streamObject.AddComponent<BallStream>(ball_speed, ball_nearest, ball_farthest);
  // The generator is shared, so this restarts it for everyone who draws from it. Each ball takes
  // three draws; another draw in the loop would move every ball after it and change the known
  // picture.
  Random::InitState(ball_seed);
  for (int i = 0; i < CheckScene::ball_count; ++i) {
    GameObject& ball = streamObject.CreateChild("Ball");
    auto& mesh = ball.AddComponent<MeshRenderer>(MeshShape::Sphere);
    mesh.SetSharedMaterial(lit);
    // The palette repeats: with six colours, ball 7 gets the colour of ball 1.
    mesh.SetPropertyColor("_Color", CheckScene::ball_palette[i % std::size(CheckScene::ball_palette)]);
    Transform& place = ball.GetTransform();
    // Depth is drawn between the same two ends the stream uses, so each ball starts within the
    // stretch it will circle through.
    place.SetPosition(Vector3(Random::Range(-ball_side, ball_side), Random::Range(ball_lowest, ball_highest),
                              Random::Range(ball_nearest, ball_farthest)));
    place.SetLocalScale(Vector3::One() * ball_size);
    stream.Add(place);
    // Balls 0, 10, 20 and so on to 490 get a marker, 50 in all. As a child, the marker moves with
    // its ball without being in the stream.
    if (i % CheckScene::marker_every == 0) {
      GameObject& marker = ball.CreateChild("Marker");
      // The ball's scale applies to its children: 1.3 × 0.6 puts the marker 0.78 world units above
      // the centre.
      marker.GetTransform().SetLocalPosition(Vector3(0.0f, marker_height, 0.0f));
      auto& sprite = marker.AddComponent<SpriteRenderer>();
      sprite.SetSprite(CheckScene::marker_sprite);
      sprite.SetColor(marker_color);
    }
  }

  // One less than the total, as the burst below is the twentieth system. Even numbers stand on the
  // left and odd ones on the right. The integer division gives both of a pair the same depth: 0
  // and 1 at z = 4, 2 and 3 at z = 8, and 18 alone at z = 40.
  for (int i = 0; i < CheckScene::particle_systems - 1; ++i) {
    auto& fountain = scene.CreateObject("Sparks").AddComponent<ParticleSystem>();
    fountain.GetTransform().SetPosition(
        Vector3(i % 2 == 0 ? -fountain_side : fountain_side, 0.3f, fountain_first + fountain_spacing * (i / 2)));
    // Positive pitch looks down, as with the camera, so -90 turns the fountain's forward axis
    // straight up.
    fountain.GetTransform().SetEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));
    ParticleSystem::MainModule& main = fountain.Main();
    main.startLifetime = spark_lifetime;
    main.startSpeed = 2.5f;
    main.startSize = 0.25f;
    main.startColor = spark_color;
    main.maxParticles = sparks_per_fountain;
    // 200 sparks a second, each living 1 second, settle at 200 alive, exactly the maximum set
    // above. A longer life lowers the rate and keeps that number.
    fountain.Emission().rateOverTime = sparks_per_fountain / spark_lifetime;
  }
  auto& burst = scene.CreateObject("Burst").AddComponent<ParticleSystem>();
  burst.GetTransform().SetPosition(burst_position);
  burst.Main().duration = burst_period;
  // Lifetime and cycle are equal, so the sparks of one burst are gone when its cycle ends and 150
  // is enough as the maximum.
  burst.Main().startLifetime = burst_period;
  burst.Main().startSpeed = 4.0f;
  burst.Main().startSize = 0.35f;
  burst.Main().startColor = burst_color;
  burst.Main().gravityModifier = 0.2f;
  burst.Main().maxParticles = burst_count;
  // No steady stream: all sparks come from the single burst of 150 at time 0 of the cycle.
  burst.Emission().rateOverTime = 0.0f;
  burst.Emission().bursts = {{0.0f, burst_count}};
  burst.Shape().kind = ParticleSystem::ShapeModule::Kind::Sphere;
  burst.Shape().radius = 0.3f;
}

void CheckScene::Register(Runtime& runtime, const FrameFigureSource& figures) {
  // Nothing is built yet. The callback holds a reference to the figures, not a copy.
  runtime.RegisterScene(path, [&figures](Scene& scene) { Build(scene, figures); });
}

void CheckScene::Build(Scene& scene, const FrameFigureSource& figures) {
  BuildWorld(scene);
  BuildInterface(scene, figures);
}

}  // namespace Engine
