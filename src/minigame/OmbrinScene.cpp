/*
 * Assembles the stair-road scene in code, turning OmbrinScene's constants into objects, components
 * and the handles that join them. BuildRoad makes the two managers and gives them templates, whose
 * builder functions furnish each tread and gem. Build adds the camera, canvas, end panel, aim and
 * sparks around that road and links the manager to the camera and buttons once they exist. The
 * director object comes last, since its components take handles to the rest. Both new-game buttons
 * load the scene by the path that Register ties to Build.
 */
#include "minigame/OmbrinScene.h"

#include <memory>
#include <string>

#include "minigame/ButtonPress.h"
#include "minigame/GameCamera.h"
#include "minigame/GameManager.h"
#include "minigame/GameUI.h"
#include "minigame/GemSpin.h"
#include "minigame/RoadControls.h"
#include "minigame/RoadLook.h"
#include "minigame/RoundPanel.h"
#include "minigame/StairsCell.h"
#include "minigame/Target.h"
#include "minigame/TargetConnectLine.h"
#include "minigame/TargetManager.h"
#include "minigame/Template.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Pelk::Ombrin {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using Engine::UI::Rect;

// The lit edge runs along the tread's front top, in the tread's own units.
constexpr Vector3 edge_position{0.0f, 0.5f, 0.45f};
// On a 2 × 0.3 × 0.6 tread this is 2 wide, 0.036 high and 0.06 deep. Centred at z 0.45, it ends at
// 0.5, flush with the front face.
constexpr Vector3 edge_scale{1.0f, 0.12f, 0.1f};
constexpr int sparks_count = 60;
constexpr float sparks_lifetime = 0.7f;
constexpr Color sparks_color{0.75f, 1.0f, 0.95f};

constexpr Color button_color{0.12f, 0.1f, 0.22f, 0.72f};
constexpr Color attach_color{0.95f, 0.62f, 0.3f, 0.85f};
constexpr Color panel_color{0.07f, 0.05f, 0.14f, 0.88f};
constexpr Color text_color = Color::White();
constexpr int caption_size = 30;
constexpr int attach_caption_size = 40;
constexpr int small_caption_size = 22;
constexpr int label_size = 30;
constexpr int title_size = 40;

// r is measured from the parent's corner, not the canvas's.
Engine::UI::Text& AddText(GameObject& parent, const char* name, Rect r, std::string text, int size,
                          Engine::UI::Text::Alignment alignment = Engine::UI::Text::Alignment::MiddleCenter) {
  return Engine::UI::RectTransform::CreateChildAt(parent, name, r)
      .AddComponent<Engine::UI::Text>()
      .SetLabel(std::move(text), size, alignment, text_color);
}

// The caption's rect starts at 0, 0 because it is a child of the button: it covers the button
// wherever r puts that.
Engine::UI::Button& AddButton(GameObject& parent, const char* name, Rect r, const char* caption, int size,
                              Color color = button_color) {
  GameObject& object = Engine::UI::RectTransform::CreateChildAt(parent, name, r);
  object.AddComponent<Engine::UI::Image>().SetColor(color);
  auto& button = object.AddComponent<Engine::UI::Button>();
  AddText(object, "Caption", {0.0f, 0.0f, r.width, r.height}, caption, size);
  return button;
}

Engine::ObjectTemplate CellTemplate(const std::shared_ptr<Engine::Material>& lit) {
  // The builder holds its own share of the material, since it runs after this function has
  // returned. Treads and gems share that material, so their colours are set on each renderer, not
  // on the material.
  Engine::ObjectTemplate cell("Cell", [lit](GameObject& root) {
    root.AddComponent<Template>();
    root.AddComponent<StairsCell>();
    auto& mesh = root.AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Box);
    mesh.SetSharedMaterial(lit);
    mesh.SetPropertyColor("_Color", OmbrinScene::unjoined);
    GameObject& edge = root.CreateChild("Edge");
    edge.GetTransform().SetLocalPosition(edge_position);
    edge.GetTransform().SetLocalScale(edge_scale);
    auto& lip = edge.AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Box);
    lip.SetSharedMaterial(std::make_shared<Engine::Material>(Engine::ShaderKind::Unlit));
    lip.SetPropertyColor("_Color", OmbrinScene::edge);
    // Starts off, as a new tread is unjoined and the lit edge marks a joined one.
    edge.SetActive(false);
  });
  // No collider: the attach's cast sees only the gems' beams.
  cell.localScale = OmbrinScene::cell_scale;
  return cell;
}

// Unlike the tread's, this root is given no scale: the sizes below are world units, as the
// compile-time checks on beam_size assume.
Engine::ObjectTemplate TargetTemplate(const std::shared_ptr<Engine::Material>& lit) {
  return Engine::ObjectTemplate("Target", [lit](GameObject& root) {
    root.AddComponent<Template>();
    root.AddComponent<Target>();
    // Centred on the gem, the beam reaches 12 up and down. The farthest a tread can stray is 37 ×
    // 0.3 + 0.6 = 11.7.
    root.AddComponent<Engine::BoxCollider>().SetSize(OmbrinScene::beam_size);
    // The beam is drawn where its collider is.
    GameObject& light = root.CreateChild("Beam");
    light.GetTransform().SetLocalScale(OmbrinScene::beam_size);
    auto& beam = light.AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Box);
    beam.SetSharedMaterial(std::make_shared<Engine::Material>(Engine::ShaderKind::Unlit));
    beam.SetPropertyColor("_Color", OmbrinScene::beam);
    GameObject& stone = root.CreateChild("Gem");
    stone.GetTransform().SetLocalScale(Vector3::One() * OmbrinScene::gem_size);
    stone.GetTransform().SetLocalEulerAngles(Vector3(35.0f, 0.0f, 45.0f));
    auto& mesh = stone.AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Box);
    mesh.SetSharedMaterial(lit);
    mesh.SetPropertyColor("_Color", OmbrinScene::gem);
    // The spin sits on the stone, not the root, so the collider does not turn with it and keeps
    // the width that catch_half_width counts on.
    stone.AddComponent<GemSpin>();
  });
}

}  // namespace

// Must run before anything loads the scene by path, the new-game buttons included.
void OmbrinScene::Register(Engine::Runtime& runtime) { runtime.RegisterScene(path, &OmbrinScene::Build); }

// Leaves gameCamera and gameUI unset; Build fills them in after the call.
GameManager& OmbrinScene::BuildRoad(Engine::Scene& scene) {
  auto lit = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit);
  GameObject& targetsObject = scene.CreateObject("TargetManager");
  auto& targets = targetsObject.AddComponent<TargetManager>();
  targets.template_target = TargetTemplate(lit);
  targets.createOffset = create_offset;

  GameObject& managerObject = scene.CreateObject(manager_name);
  auto& manager = managerObject.AddComponent<GameManager>();
  manager.template_cell = CellTemplate(lit);
  manager.targetManager = targets;
  manager.appearDistance = appear_distance;
  manager.targetCreateCountEveryTime = target_count;
  // The maximum is exclusive, so gaps are 2, 3 or 4 cells: 1.2, 1.8 or 2.4 units along z.
  manager.minCountPerDistance = min_count_per_distance;
  manager.maxCountPerDistance = max_count_per_distance;
  // A shorter leg narrows the time to stop. At 1.2 s a side sweep peaks at 4 × 2.4 / 1.2 = 8 units
  // a second, so the tightest span, 1.93 − 1.5 = 0.43, lasts about 0.054 s against the 0.04
  // required.
  manager.cellMoveDuration = cell_move_duration;
  manager.targetRewardCellCount = target_reward;

  return manager;
}

void OmbrinScene::Build(Engine::Scene& scene) {
  Engine::Runtime& runtime = scene.GetRuntime();
  GameObject& cameraObject = scene.CreateObject("Camera");
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  cameraObject.GetTransform().SetPosition(camera_start);
  cameraObject.GetTransform().SetEulerAngles(Vector3(camera_pitch, 0.0f, 0.0f));
  camera.SetFieldOfView(camera_field_of_view);
  auto sky = std::make_shared<Engine::Material>(Engine::ShaderKind::GradientBackground);
  sky->SetColor("ColorA", sky_bottom);
  sky->SetColor("ColorB", sky_top);
  camera.SetBackground(sky);
  auto& gameCamera = cameraObject.AddComponent<GameCamera>();
  // An offset from the start, not a place: the glide ends at (0, 9, −12) + (0, −3, 5) = (0, 6,
  // −7). The position set above is therefore part of the result.
  gameCamera.follow = camera_follow;

  GameManager& manager = BuildRoad(scene);
  manager.gameCamera = gameCamera;
  GameObject& line = scene.CreateObject("TargetConnectLine");
  line.AddComponent<Engine::LineRenderer>();
  line.AddComponent<TargetConnectLine>();

  GameObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Engine::UI::Canvas>();
  // The round's own buttons, which the end panel takes away; a tap on the open view attaches.
  GameObject& round =
      Engine::UI::RectTransform::CreateChildAt(canvasObject, "RoundButtons", {0.0f, 0.0f, 1280.0f, 720.0f});
  auto& roundGroup = round.AddComponent<Engine::UI::CanvasGroup>();
  // Covers the whole canvas, so it is made before the buttons: as the first sibling it lies
  // beneath them, and their taps stay their own.
  GameObject& openView = Engine::UI::RectTransform::CreateChildAt(round, open_view_name, {0.0f, 0.0f, 1280.0f, 720.0f});
  openView.AddComponent<Engine::UI::Image>().SetColor(Color::Clear());
  auto& openViewButton = openView.AddComponent<Engine::UI::Button>();
  auto& ui = canvasObject.AddComponent<GameUI>();
  ui.leftBtn = AddButton(round, left_name, left_button, "<", caption_size);
  ui.topBtn = AddButton(round, top_name, top_button, "^", caption_size);
  ui.rightBtn = AddButton(round, right_name, right_button, ">", caption_size);
  ui.bottomBtn = AddButton(round, bottom_name, bottom_button, "v", caption_size);
  ui.attachBtn = AddButton(round, attach_name, attach_button, "Attach", attach_caption_size, attach_color);
  // Back and new game hang from the canvas, outside the round's group, so they stay usable when
  // the end panel takes that group away.
  ui.backBtn = AddButton(canvasObject, back_name, back_button, "Back", small_caption_size);
  ui.newGameBtn = AddButton(canvasObject, new_game_name, new_game_button, "New game", small_caption_size);
  manager.gameUI = ui;
  auto& gems = AddText(canvasObject, gems_name, gems_label, "", label_size, Engine::UI::Text::Alignment::MiddleLeft);

  GameObject& panelObject = Engine::UI::RectTransform::CreateChildAt(canvasObject, panel_name, panel);
  panelObject.AddComponent<Engine::UI::Image>().SetColor(panel_color);
  auto& title = AddText(panelObject, panel_title_name, {0.0f, 170.0f, panel.width, 60.0f}, "", title_size);
  auto& panelGems = AddText(panelObject, panel_gems_name, {0.0f, 110.0f, panel.width, 50.0f}, "", label_size);
  // panel_new_game is in canvas units, so the panel's corner is taken off: (540 − 440, 260 − 230)
  // = (100, 30). Its top, 30 + 64 = 94, stays below the gems line at 110.
  auto& panelNewGame =
      AddButton(panelObject, panel_new_game_name,
                {panel_new_game.x - panel.x, panel_new_game.y - panel.y, panel_new_game.width, panel_new_game.height},
                "New game", small_caption_size, attach_color);
  // Hidden until the round ends. RoundPanel sits on the director object instead, because a
  // component on an inactive object would get no updates and could not show it.
  panelObject.SetActive(false);

  // Captures the runtime and not the scene, which the load replaces; path is a static constant and
  // needs no capture.
  const auto reload = [&runtime] { runtime.LoadScene(path); };
  ui.newGameBtn->onClick.AddListener(reload);
  panelNewGame.onClick.AddListener(reload);
  ui.backBtn->onClick.AddListener([&runtime] { runtime.Quit(); });
  // Holds the attach button's handle by value, as the listener outlives this function. Going
  // through ButtonPress means a tap does nothing while the attach button is inactive.
  openViewButton.onClick.AddListener([attach = ui.attachBtn] { ButtonPress::Click(attach.Get()); });

  GameObject& aimObject = scene.CreateObject("Aim");
  auto& aim = aimObject.AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Box);
  aim.SetSharedMaterial(std::make_shared<Engine::Material>(Engine::ShaderKind::Unlit));
  aim.SetEnabled(false);
  auto& sparks = scene.CreateObject("Sparks").AddComponent<Engine::ParticleSystem>();
  // Neither looping nor playing on awake, the system stays silent until it is told to play for a
  // collected gem.
  sparks.Main().loop = false;
  sparks.Main().playOnAwake = false;
  sparks.Main().duration = sparks_lifetime;
  sparks.Main().startLifetime = sparks_lifetime;
  // With no slowing set here, a spark flies 3 × 0.7 = 2.1 units before it dies.
  sparks.Main().startSpeed = 3.0f;
  sparks.Main().startSize = 0.12f;
  sparks.Main().startColor = sparks_color;
  sparks.Main().maxParticles = sparks_count;
  sparks.Emission().rateOverTime = 0.0f;
  // The whole burst leaves at time zero. Its size equals maxParticles, so raising one without the
  // other would cut the burst short or change nothing.
  sparks.Emission().bursts = {{0.0f, sparks_count}};
  sparks.Shape().kind = Engine::ParticleSystem::ShapeModule::Kind::Sphere;
  sparks.Shape().radius = 0.2f;

  GameObject& director = scene.CreateObject(round_name);
  director.AddComponent<RoadControls>(ui);
  director.AddComponent<RoadLook>(RoadLook::Parts{manager, aim, sparks, gems});
  // Parts is filled by position. title and panelGems have the same type, so swapping them would
  // still compile and put each text in the other's place.
  director.AddComponent<RoundPanel>(RoundPanel::Parts{manager, panelObject, title, panelGems, roundGroup});
}

}  // namespace Pelk::Ombrin
