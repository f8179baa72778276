#include "play/VexloSceneBuilder.h"
#include "lobby/PlayHandOver.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "framework/toolkit/Creater.h"
#include "framework/toolkit/DestroyItem.h"
#include "framework/ui/SlideGesture.h"
#include "lobby/AppObjects.h"
#include "lobby/GameData.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/input/GamepadButton.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/ObjectTemplate.h"
#include "platform/core/object/Scene.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/events/PressBinding.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Joystick.h"
#include "platform/ui/widgets/Text.h"
#include "play/SettleDialog.h"
#include "play/VexloScene.h"
#include "play/balls/BallLevel.h"
#include "play/balls/CellBall.h"
#include "play/balls/CellBallSplitPart.h"
#include "play/balls/CellType.h"
#include "play/bot/AutoPlayer.h"
#include "play/bot/DialogScreenshot.h"
#include "play/bot/SyncMeter.h"
#include "play/controls/DownUpBtn.h"
#include "play/controls/JoystickInput.h"
#include "play/controls/SplitKeys.h"
#include "play/controls/VexloGameUI.h"
#include "play/figure/Player.h"
#include "play/figure/SplitLine.h"
#include "play/look/BackgroundRing.h"
#include "play/look/BeatView.h"
#include "play/look/CameraAttach.h"
#include "play/look/GraphicAnimation.h"
#include "play/look/TransfomAnimation.h"
#include "play/look/VexloBackground.h"

namespace Pelk::Vexlo {

using Engine::Color;
using Engine::GameObject;
using Engine::GamepadButton;
using Engine::KeyCode;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The figure: an orb whose trigger is its own size, gliding between its side positions (the road's
// top is y 0) at 8 units a second.
constexpr float figure_radius = 0.45f;
constexpr float side_x = 2.0f;
constexpr float top_y = 3.2f;
// Measured from the road's top this leaves the orb of radius 0.45 a gap of 0.05, so a larger
// figure_radius needs a higher bottom position too.
constexpr float bottom_y = 0.5f;
constexpr float figure_speed = 8.0f;
constexpr Color figure_color = Color::White();
constexpr Color glow_color{1.0f, 1.0f, 1.0f, 0.55f};
constexpr float glow_size = 2.2f;

// Balls: per lane one with the split marker and one without. Each lane is 0.6 from rest, so it
// touches the resting figure and is dodged by moving to the far side.
constexpr float ball_radius = 0.3f;
constexpr float lane_offset = 0.6f;
// One of the four directions: the type its balls carry, and the offset from the figure's centre
// that both the balls and the matching split line use.
struct Lane {
  CellType type;
  Vector3 offset;
};
// The order left, top, right, bottom is a contract: the split lines, both key tables, the button
// names, the cross of steps and the panel's button handles are all read with the same index.
// Reordering one of them alone would pair a button or a line with the wrong direction.
constexpr std::array<Lane, 4> lanes = {{{CellType::type_left, {-lane_offset, 0.0f, 0.0f}},
                                        {CellType::type_top, {0.0f, lane_offset, 0.0f}},
                                        {CellType::type_right, {lane_offset, 0.0f, 0.0f}},
                                        {CellType::type_bottom, {0.0f, -lane_offset, 0.0f}}}};
// Templates 0-3 carry the marker, 4-7 not: so some beats are obstacles.
constexpr std::array<std::uint8_t, 16> pick_sequence = {0, 2, 1, 3, 6, 0, 3, 1, 2, 4, 1, 3, 0, 7, 2, 1};
// Just behind the camera.
constexpr Vector3 die_position{0.0f, 0.0f, -6.5f};
constexpr Color marker_color{1.0f, 1.0f, 1.0f, 0.95f};
// The marker a white slash a little wider than the ball, a little in front of it toward the camera.
constexpr float marker_size = 1.1f;
// Most balls are dark shades of the palette: a strong white rim keeps their outline against the
// dark sky and road.
constexpr Color ball_rim_color = Color::White();
constexpr float ball_rim_strength = 0.85f;
constexpr float ball_rim_power = 2.5f;
constexpr float half_offset = 0.12f;
constexpr float explosion_force = 40.0f;
constexpr int hit_sparks = 24;

// Camera 6 behind and 1.4 above the figure, 8 degrees down, 60 degrees of view.
constexpr Vector3 camera_offset{0.0f, 1.4f, -6.0f};
constexpr float camera_pitch = 8.0f;
constexpr float field_of_view = 60.0f;

constexpr float palette_duration = 6.0f;
// Behind another scene's menu the sky and rings move this many times slower.
constexpr float backdrop_slowdown = 3.0f;
constexpr float road_width = 5.0f;
constexpr float road_length = 140.0f;
// The road starts 2 units behind the camera, which sits at z -6, so its near edge stays out of
// view.
constexpr float road_near = -8.0f;
// Spark rings around the road, and triangles beside it.
constexpr std::array<float, 2> burst_ring_z = {12.0f, 20.0f};
constexpr float burst_ring_radius = 4.5f;
constexpr int burst_ring_sparks = 60;
constexpr int triangle_count = 8;
constexpr float triangle_x = 4.2f;
constexpr float triangle_first_z = 6.0f;
constexpr float triangle_spacing = 7.0f;
constexpr float triangle_size = 1.4f;

// Where balls appear: three rings swelling one after another, and the halo pulsing on beats.
constexpr Vector3 ring_from{2.0f, 2.0f, 1.0f};
constexpr Vector3 ring_to{14.0f, 14.0f, 1.0f};
constexpr float ring_duration = 3.0f;
// The delays are a third of ring_duration apart, so a second ring starts after 1 second and a
// third after 2, while the first is still swelling until 3. A change to the duration needs new
// delays to keep the spacing even.
constexpr std::array<float, 3> ring_delays = {0.0f, 1.0f, 2.0f};
constexpr float halo_size = 3.0f;
constexpr float halo_pulse = 0.25f;

// The aimed line turns up to 35 degrees each way (negative pitch tilts up), so its 1-unit ray
// reaches a passing lane ball; the fixed sticks have a radius of 110 px; the slide's drag radius.
constexpr float aim_angle = 35.0f;
constexpr float stick_radius = 110.0f;
constexpr float knob_size = 90.0f;
constexpr float stick_margin = 40.0f;
constexpr Vector2 slide_size{300.0f, 300.0f};
constexpr Color stick_color{1.0f, 1.0f, 1.0f, 0.25f};
constexpr Color knob_color{1.0f, 1.0f, 1.0f, 0.5f};

// Full-screen elements below take this as their size, and half its width gives the slide area, so
// the layout hangs together only in these units.
constexpr Vector2 reference{1280.0f, 720.0f};
constexpr Color label_color = Color::White();
constexpr Color heart_color{1.0f, 0.23f, 0.5f};
constexpr Color button_color{0.15f, 0.15f, 0.3f, 0.75f};
constexpr Color dim_color{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color dialog_color{0.08f, 0.07f, 0.18f, 0.95f};
constexpr Color replay_color{0.2f, 0.75f, 1.0f};
constexpr Color hint_color{1.0f, 0.95f, 0.6f};
constexpr int label_font_size = 30;
constexpr int dialog_font_size = 44;
// The "+10" rises this far in canvas units while it fades out, then goes.
constexpr float hint_seconds = 0.8f;
constexpr float hint_rise = 70.0f;
constexpr Vector2 hint_size{200.0f, 60.0f};
// Where a hint with no place shows: a little above the middle.
constexpr Vector2 hint_default{0.0f, 120.0f};
// Hold buttons in two clusters of four (move at the left, split at the right), a cross each.
constexpr float hold_button_size = 90.0f;
// A cluster reaches one button step and half a button out from here: 190 - 90 - 45 leaves 55 units
// between the outermost button and the canvas edge, sideways and below.
constexpr float cluster_centre_x = 190.0f;
constexpr float cluster_centre_y = 190.0f;
// What works each hold button besides a finger, per lane (left, top, right, bottom): W A S D and
// the D-pad press the move buttons, the face buttons where they sit the split buttons. The arrows
// stand in for the split buttons through the figure's keyboard variant (SplitKeys).
struct HoldKeys {
  KeyCode key;
  GamepadButton padButton;
};
constexpr std::array<HoldKeys, 4> move_keys = {{{KeyCode::A, GamepadButton::DPadLeft},
                                                {KeyCode::W, GamepadButton::DPadUp},
                                                {KeyCode::D, GamepadButton::DPadRight},
                                                {KeyCode::S, GamepadButton::DPadDown}}};
constexpr std::array<HoldKeys, 4> split_keys = {{{KeyCode::LeftArrow, GamepadButton::X},
                                                 {KeyCode::UpArrow, GamepadButton::Y},
                                                 {KeyCode::RightArrow, GamepadButton::B},
                                                 {KeyCode::DownArrow, GamepadButton::A}}};

// A child under parent, anchored at anchor (0..1 of the parent), its pivot there too, at offset.
GameObject& Anchored(GameObject& parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size) {
  GameObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<Engine::UI::RectTransform>();
  // With both anchors on one point the size delta is the element's whole size. The shared pivot
  // makes the offset run from that corner inward, so elements at the right or top take negative
  // offsets: {-20, -16} at anchor {1, 1} is 20 left of and 16 below the top right corner.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(offset);
  rect.SetSizeDelta(size);
  return object;
}

// A child under parent that covers it whole, whatever the window's shape.
GameObject& Covering(GameObject& parent, const char* name) {
  GameObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<Engine::UI::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta(Vector2::Zero());
  return object;
}

// Gives the text the common label colour. The returned component lets a caller override that, as
// the score hint does, or keep the text to fill it in later.
Engine::UI::Text& Label(GameObject& object, std::string text, int size, Engine::UI::Text::Alignment alignment) {
  return object.AddComponent<Engine::UI::Text>().SetLabel(std::move(text), size, alignment, label_color);
}

// Adds an image that is a plain colour until the caller sets a sprite on it. With a clear colour
// it draws nothing visible but still gives the object an area that can be touched.
Engine::UI::Image& Fill(GameObject& object, Color color) {
  auto& image = object.AddComponent<Engine::UI::Image>();
  image.SetColor(color);
  return image;
}

// The two halves that take a cut ball's place. The lambda holds its own share of the lit material,
// so the halves match the balls and the material lives as long as the template does.
std::shared_ptr<const Engine::ObjectTemplate> SplitTemplate(std::shared_ptr<Engine::Material> lit) {
  return std::make_shared<Engine::ObjectTemplate>("CellBallSplitPart", [lit](GameObject& root) {
    // The halves start 0.12 to each side of the root, 0.24 apart between centres, and each has its
    // own body so that they can fly apart separately.
    for (float side : {half_offset, -half_offset}) {
      GameObject& half = root.CreateChild("Half");
      half.GetTransform().SetLocalPosition(Vector3(side, 0.0f, 0.0f));
      half.GetTransform().SetLocalScale(Vector3::One() * (2.0f * ball_radius));
      // The radius is in the half's local units: at a scale of 0.6 it comes to 0.15, half the
      // ball's radius.
      half.AddComponent<Engine::SphereCollider>().SetRadius(0.25f);
      half.AddComponent<Engine::RigidBody>();
      half.AddComponent<Engine::MeshRenderer>(Engine::MeshShape::HalfSphere).SetSharedMaterial(lit);
    }
    root.AddComponent<CellBallSplitPart>().explosionForce = explosion_force;
  });
}

// A one-shot puff of sparks: nothing is emitted over time, a single burst comes at time 0, and
// looping is off. The sparks live exactly as long as the system runs, 0.6 seconds, and the stop
// action then destroys the object, so whoever creates one need not clean it up.
std::shared_ptr<const Engine::ObjectTemplate> HitTemplate() {
  return std::make_shared<Engine::ObjectTemplate>("HitVFX", [](GameObject& root) {
    auto& sparks = root.AddComponent<Engine::ParticleSystem>();
    sparks.Main().loop = false;
    sparks.Main().duration = 0.6f;
    sparks.Main().startLifetime = 0.6f;
    sparks.Main().startSpeed = 4.0f;
    sparks.Main().startSize = 0.15f;
    // The cap is the burst's own count; a lower one would cut the burst short.
    sparks.Main().maxParticles = hit_sparks;
    sparks.Main().stopAction = Engine::ParticleSystem::StopAction::Destroy;
    sparks.Emission().rateOverTime = 0.0f;
    sparks.Emission().bursts = {{0.0f, hit_sparks}};
    sparks.Shape().kind = Engine::ParticleSystem::ShapeModule::Kind::Sphere;
    sparks.Shape().radius = ball_radius;
  });
}

std::shared_ptr<const Engine::ObjectTemplate> BallTemplate(const Lane& lane, bool marked,
                                                           std::shared_ptr<Engine::Material> lit,
                                                           std::shared_ptr<const Engine::ObjectTemplate> split,
                                                           std::shared_ptr<const Engine::ObjectTemplate> hit) {
  // Capturing by value copies the lane itself, although the parameter is a reference, and takes a
  // share of the material and of both inner templates. The template therefore stays usable after
  // the caller's loop and locals are gone.
  auto ball = std::make_shared<Engine::ObjectTemplate>("CellBall", [=](GameObject& root) {
    root.GetTransform().SetLocalScale(Vector3::One() * (2.0f * ball_radius));
    // Half a unit in local space is the mesh's own radius: scaled by 0.6 it gives 0.3, which is
    // ball_radius and what the bot's reach counts on.
    root.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
    root.AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Sphere).SetSharedMaterial(lit);
    GameObject& marker = root.CreateChild("SplitTag");
    // The offset is scaled with the ball: -0.55 x 0.6 puts the slash 0.33 toward the camera, just
    // clear of the surface at 0.3. Nearer than -0.5 it would sink into the sphere.
    marker.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.55f));
    marker.GetTransform().SetLocalScale(Vector3::One() * marker_size);
    auto& sprite = marker.AddComponent<Engine::SpriteRenderer>();
    sprite.SetSprite("slash.png");
    sprite.SetColor(marker_color);
    // An obstacle keeps the marker child and has just its sprite switched off, so both kinds of
    // ball have the same structure.
    sprite.SetEnabled(marked);
    auto& cell = root.AddComponent<CellBall>();
    cell.type = lane.type;
    cell.template_split = split;
    cell.template_hitVFX = hit;
  });
  ball->tag = "CellBall";
  // The template carries the start position, so the lane decides x and y: a left ball starts at
  // (-0.6, 1.6, 24). From there 24 units at speed 12 take the 2 seconds that the header's
  // assertion ties to the song's delay.
  ball->position = VexloSceneBuilder::figure_rest + lane.offset + Vector3(0.0f, 0.0f, VexloSceneBuilder::start_z);
  return ball;
}

// Adds a ray pointing straight ahead from an offset beside the figure. As a child of the figure it
// moves along with it, and its points are in local space, so turning the object turns the drawn
// ray as well. The aimed line depends on that.
SplitLine& AddSplitLine(GameObject& figure, const char* name, Vector3 offset) {
  GameObject& object = figure.CreateChild(name);
  object.GetTransform().SetLocalPosition(offset);
  auto& line = object.AddComponent<Engine::LineRenderer>();
  line.SetUseWorldSpace(false);
  line.SetPositions({Vector3::Zero(), Vector3(0.0f, 0.0f, SplitLine::split_distance)});
  line.SetWidth(0.1f);
  line.SetColor(Color::White());
  // The line starts hidden; it exists from the beginning so that others can hold on to it.
  line.SetEnabled(false);
  return object.AddComponent<SplitLine>();
}

// Builds a stick as three layers: a square area that takes the touch, a ring stretched over it and
// a knob in the middle. The caller adds the gamepad stick and the keys.
Engine::UI::Joystick& AddStick(GameObject& canvas, const char* name, Vector2 anchor, Vector2 offset) {
  const float size = 2.0f * stick_radius;
  GameObject& area = Anchored(canvas, name, anchor, offset, {size, size});
  auto& stick = area.AddComponent<Engine::UI::Joystick>();
  auto& base = Fill(area.CreateChild("Base"), stick_color);
  auto& baseRect = base.GetGameObject().AddComponent<Engine::UI::RectTransform>();
  baseRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  base.SetSprite("ring.png");
  // The ring and the knob are decoration. If they took touches, the finger would land on them and
  // not on the area that holds the Joystick.
  base.SetRaycastTarget(false);
  GameObject& knobObject = Anchored(base.GetGameObject(), "Knob", {0.5f, 0.5f}, {0.0f, 0.0f}, {knob_size, knob_size});
  auto& knob = Fill(knobObject, knob_color);
  knob.SetSprite("halo.png");
  knob.SetRaycastTarget(false);
  // This clear image makes the whole 220 x 220 square touchable, its corners outside the ring
  // included.
  Fill(area, Color::Clear());
  stick.SetBase(&baseRect);
  stick.SetKnob(knobObject.GetComponent<Engine::UI::RectTransform>());
  return stick;
}

struct Materials {
  std::shared_ptr<Engine::Material> lit;
  std::shared_ptr<Engine::Material> sky;
  std::shared_ptr<Engine::Material> road;
};

Materials MakeMaterials() {
  Materials materials{std::make_shared<Engine::Material>(Engine::ShaderKind::Lit),
                      std::make_shared<Engine::Material>(Engine::ShaderKind::GradientBackground),
                      std::make_shared<Engine::Material>(Engine::ShaderKind::Lit)};
  materials.lit->SetRim(ball_rim_color, ball_rim_strength, ball_rim_power);
  return materials;
}

// The player's settings, also while the first scene of a run is built, before the game context
// has read them.
PlayerSettings Settings() {
  if (!GameData::Instance().IsRestored()) GameData::Instance().Restore();
  return PlayerSettings();
}

// The road, the spark rings around it (none with the effects off), the triangles beside it and the
// palette that colours them, moving to another colour every `paletteSeconds`.
void AddWorld(Engine::Scene& scene, const Materials& materials, float paletteSeconds = palette_duration) {
  auto& road = scene.CreateObject("Road").AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Box);
  road.SetSharedMaterial(materials.road);
  road.GetTransform().SetPosition(Vector3(0.0f, -0.1f, road_near + road_length / 2.0f));
  road.GetTransform().SetLocalScale(Vector3(road_width, 0.2f, road_length));

  GameObject& backgroundObject = scene.CreateObject("VexloBackground");
  std::vector<Engine::Handle<Engine::ParticleSystem>> burstRings;
  const bool sparks = Settings().GetEffects() != PlayerSettings::Effects::Off;
  for (float z : burst_ring_z) {
    if (!sparks) break;
    auto& ring = backgroundObject.CreateChild("BurstRing").AddComponent<Engine::ParticleSystem>();
    ring.GetTransform().SetPosition(Vector3(0.0f, 0.0f, z));
    ring.Main().startLifetime = 2.0f;
    ring.Main().startSpeed = 0.8f;
    ring.Main().startSize = 0.18f;
    ring.Main().maxParticles = burst_ring_sparks;
    ring.Emission().rateOverTime = burst_ring_sparks / 2.0f;
    ring.Shape().kind = Engine::ParticleSystem::ShapeModule::Kind::Ring;
    ring.Shape().radius = burst_ring_radius;
    burstRings.push_back(ring);
  }
  std::vector<Engine::Handle<Engine::SpriteRenderer>> triangles;
  for (int i = 0; i < triangle_count; ++i) {
    auto& triangle = backgroundObject.CreateChild("Triangle").AddComponent<Engine::SpriteRenderer>();
    triangle.SetSprite("triangle.png");
    triangle.GetTransform().SetPosition(Vector3(i % 2 == 0 ? -triangle_x : triangle_x, triangle_size / 2.0f,
                                                triangle_first_z + triangle_spacing * static_cast<float>(i / 2)));
    triangle.GetTransform().SetLocalScale(Vector3::One() * triangle_size);
    triangles.push_back(triangle);
  }
  auto& background = backgroundObject.AddComponent<VexloBackground>();
  background.backgroundColors.assign(std::begin(VexloSceneBuilder::palette), std::end(VexloSceneBuilder::palette));
  background.duration = paletteSeconds;
  background.backgroundMat = materials.sky;
  background.roadMat = materials.road;
  background.burstRings = burstRings;
  background.triangleSrs = triangles;
}

struct Figure {
  Player& player;
  // The line the joystick scheme aims.
  SplitLine& aimed;
};

// The orb with its glow, its trigger, and a split line per lane besides the aimed one.
Figure AddFigure(Engine::Scene& scene) {
  GameObject& figure = scene.CreateObject(VexloSceneBuilder::figure_name);
  figure.GetTransform().SetPosition(VexloSceneBuilder::figure_rest);
  auto& trigger = figure.AddComponent<Engine::SphereCollider>();
  trigger.SetRadius(figure_radius);
  trigger.SetIsTrigger(true);
  GameObject& orb = figure.CreateChild("Orb");
  orb.GetTransform().SetLocalScale(Vector3::One() * (2.0f * figure_radius));
  auto& orbMesh = orb.AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Sphere);
  orbMesh.SetSharedMaterial(std::make_shared<Engine::Material>(Engine::ShaderKind::Unlit));
  orbMesh.SetPropertyColor("_Color", figure_color);
  GameObject& glow = figure.CreateChild("Glow");
  glow.GetTransform().SetLocalScale(Vector3::One() * glow_size);
  auto& glowSprite = glow.AddComponent<Engine::SpriteRenderer>();
  glowSprite.SetSprite("halo.png");
  glowSprite.SetColor(glow_color);
  auto& player = figure.AddComponent<Player>();
  player.leftPosition = Vector3(-side_x, 0.0f, 0.0f);
  player.rightPosition = Vector3(side_x, 0.0f, 0.0f);
  player.topPosition = Vector3(0.0f, top_y, 0.0f);
  player.bottomPosition = Vector3(0.0f, bottom_y, 0.0f);
  player.speeds = {figure_speed, figure_speed, figure_speed, figure_speed};
  const char* lineNames[] = {"SplitLeft", "SplitTop", "SplitRight", "SplitBottom"};
  for (std::size_t i = 0; i < lanes.size(); ++i)
    player.splitLines[i] = AddSplitLine(figure, lineNames[i], lanes[i].offset);
  return {player, AddSplitLine(figure, "AimedLine", Vector3::Zero())};
}

// Behind the figure at rest, the sky its background.
Engine::Camera& AddSkyCamera(Engine::Scene& scene, const Materials& materials) {
  auto& camera = scene.CreateObject("Camera").AddComponent<Engine::Camera>();
  camera.GetTransform().SetPosition(VexloSceneBuilder::figure_rest + camera_offset);
  camera.GetTransform().SetEulerAngles(Vector3(camera_pitch, 0.0f, 0.0f));
  camera.SetFieldOfView(field_of_view);
  camera.SetBackground(materials.sky);
  return camera;
}

Engine::Camera& AddCamera(Engine::Scene& scene, const Player& player, const Materials& materials) {
  Engine::Camera& camera = AddSkyCamera(scene, materials);
  auto& follow = camera.GetGameObject().AddComponent<CameraAttach>();
  follow.attackTf = player.GetTransform();
  follow.offset = camera_offset;
  return camera;
}

// The rings swelling one after another where balls appear, `slowdown` times slower than in play.
void AddRings(Engine::Scene& scene, float slowdown) {
  const Vector3 spawnPoint = VexloSceneBuilder::figure_rest + Vector3(0.0f, 0.0f, VexloSceneBuilder::start_z);
  for (float delay : ring_delays) {
    GameObject& ringObject = scene.CreateObject("BackgroundRing");
    ringObject.GetTransform().SetPosition(spawnPoint);
    ringObject.AddComponent<Engine::SpriteRenderer>().SetSprite("ring.png");
    auto& ring = ringObject.AddComponent<BackgroundRing>();
    ring.scaleFromTo = {ring_from, ring_to};
    ring.duration = ring_duration * slowdown;
    ring.delay = delay * slowdown;
  }
}

// The beat halo and the rings where balls appear, and the spawner with its eight ball templates.
BallLevel& AddSpawner(Engine::Scene& scene, const Materials& materials) {
  const Vector3 spawnPoint = VexloSceneBuilder::figure_rest + Vector3(0.0f, 0.0f, VexloSceneBuilder::start_z);
  GameObject& halo = scene.CreateObject("BeatView");
  halo.GetTransform().SetPosition(spawnPoint);
  halo.GetTransform().SetLocalScale(Vector3::One() * halo_size);
  halo.AddComponent<Engine::SpriteRenderer>().SetSprite("halo.png");
  auto& beatView = halo.AddComponent<BeatView>();
  beatView.duration = halo_pulse;
  AddRings(scene, 1.0f);

  auto& spawner = scene.CreateObject(VexloSceneBuilder::spawner_name).AddComponent<BallLevel>();
  const auto split = SplitTemplate(materials.lit);
  const auto hit = HitTemplate();
  for (bool marked : {true, false}) {
    for (const Lane& lane : lanes)
      spawner.template_cells.push_back(BallTemplate(lane, marked, materials.lit, split, hit));
  }
  spawner.speeds = {VexloSceneBuilder::ball_speed};
  spawner.startZ = VexloSceneBuilder::start_z;
  spawner.palyDelay = VexloSceneBuilder::paly_delay;
  spawner.diePosition = die_position;
  spawner.level.assign(pick_sequence.begin(), pick_sequence.end());
  spawner.beatView = beatView;
  return spawner;
}

// The slide area over the right half and the two sticks, wired to the figure; all off in the
// button scheme, so nothing else places the figure.
void AddSticks(GameObject& canvasObject, const Figure& figure, bool holdButtons) {
  GameObject& slideObject = Covering(canvasObject, "SlideGesture");
  slideObject.GetComponent<Engine::UI::RectTransform>()->SetAnchorMin({0.5f, 0.0f});
  Fill(slideObject, Color::Clear());
  auto& slide = slideObject.AddComponent<PelkGame::SlideGesture>();
  slide.size = slide_size;
  auto& leftStick = AddStick(canvasObject, "LeftStick", {0.0f, 0.0f}, {stick_margin, stick_margin});
  leftStick.SetGamepadStick(0);
  leftStick.SetKeys(KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S);
  auto& rightStick = AddStick(canvasObject, "RightStick", {1.0f, 0.0f}, {-stick_margin, stick_margin});
  rightStick.SetGamepadStick(1);
  rightStick.SetKeys(KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow);
  auto& joysticks = canvasObject.AddComponent<JoystickInput>();
  joysticks.leftStick = leftStick;
  joysticks.rightStick = rightStick;
  joysticks.player = figure.player;
  joysticks.splitLine = figure.aimed;
  joysticks.slideGesture = slide;
  joysticks.left = -aim_angle;
  joysticks.right = aim_angle;
  joysticks.top = -aim_angle;
  joysticks.bottom = aim_angle;
  if (holdButtons) {
    slideObject.SetActive(false);
    leftStick.GetGameObject().SetActive(false);
    rightStick.GetGameObject().SetActive(false);
    joysticks.SetEnabled(false);
  }
}

// The maker of the "+10" hints, over the whole canvas so a hint can go where its ball was cut.
PelkGame::Creater& AddScoreHints(GameObject& canvasObject) {
  GameObject& hints = canvasObject.CreateChild("ScoreHints");
  auto& hintArea = hints.AddComponent<Engine::UI::RectTransform>();
  hintArea.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  hintArea.SetSizeDelta(Vector2::Zero());
  auto& hintCreator = hints.AddComponent<PelkGame::Creater>();
  hintCreator.template_propotype = std::make_shared<Engine::ObjectTemplate>("ScoreHint", [](GameObject& root) {
    auto& rect = root.AddComponent<Engine::UI::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(hint_default);
    rect.SetSizeDelta(hint_size);
    // The label rises and fades inside the hint, which the controller places where the ball was.
    GameObject& label = Anchored(root, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, hint_size);
    Label(label, "+10", label_font_size, Engine::UI::Text::Alignment::MiddleCenter).SetColor(hint_color);
    auto& rise = label.AddComponent<TransfomAnimation>();
    rise.t_type = TransfomType::anchor_move;
    rise.to = Vector3(0.0f, hint_rise, 0.0f);
    rise.ease = Engine::Tween::Ease::OutCubic;
    rise.duration = hint_seconds;
    auto& fade = label.AddComponent<GraphicAnimation>();
    fade.to = Color(hint_color.r, hint_color.g, hint_color.b, 0.0f);
    fade.ease = Engine::Tween::Ease::InQuad;
    fade.duration = hint_seconds;
    root.AddComponent<PelkGame::DestroyItem>().delay = hint_seconds;
  });
  return hintCreator;
}

// The result dialog, inactive until the level ends.
SettleDialog& AddDialog(GameObject& canvasObject, const PlayOptions& options) {
  GameObject& dialogObject = Covering(canvasObject, VexloSceneBuilder::dialog_name);
  Fill(dialogObject, dim_color);
  GameObject& box = Anchored(dialogObject, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 300.0f});
  Fill(box, dialog_color);
  auto& scoreText = Label(Anchored(box, "Score", {0.5f, 1.0f}, {0.0f, -40.0f}, {420.0f, 80.0f}), "", dialog_font_size,
                          Engine::UI::Text::Alignment::MiddleCenter);
  GameObject& replayObject = Anchored(box, "Replay", {0.5f, 0.0f}, {0.0f, 40.0f}, {240.0f, 80.0f});
  Fill(replayObject, replay_color);
  auto& replay = replayObject.AddComponent<Engine::UI::Button>();
  replayObject.AddComponent<Engine::UI::PressBinding>().Bind({KeyCode::Return, KeyCode::Space}, {GamepadButton::Start});
  Label(Anchored(replayObject, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 80.0f}), "Replay", label_font_size,
        Engine::UI::Text::Alignment::MiddleCenter);
  auto& dialog = dialogObject.AddComponent<SettleDialog>();
  dialog.replayBtn = replay;
  dialog.scoreTxt = scoreText;
  if (!options.dialogScreenshot.empty()) {
    auto& shot = dialogObject.AddComponent<DialogScreenshot>();
    shot.file = options.dialogScreenshot;
    // The bot quits itself, once it has reported the run.
    shot.quit = !options.autoplay;
  }
  dialogObject.SetActive(false);
  return dialog;
}

struct Hud {
  Engine::UI::Text& health;
  Engine::UI::Text& progress;
};

// The heart and health, the progress, the back button and the eight hold buttons (shown only when
// they are the controls), with their keys and pad buttons.
Hud AddPanel(GameObject& canvasObject, Player& player, bool holdButtons) {
  GameObject& panelObject = Covering(canvasObject, "VexloGameUI");
  auto& panel = panelObject.AddComponent<VexloGameUI>();
  GameObject& heart = Anchored(panelObject, "Heart", {0.0f, 1.0f}, {24.0f, -20.0f}, {48.0f, 48.0f});
  Fill(heart, heart_color).SetSprite("heart.png");
  auto& healthText = Label(Anchored(panelObject, "Health", {0.0f, 1.0f}, {84.0f, -20.0f}, {120.0f, 48.0f}), "",
                           label_font_size, Engine::UI::Text::Alignment::MiddleLeft);
  auto& progressText = Label(Anchored(panelObject, "Progress", {0.5f, 1.0f}, {0.0f, -20.0f}, {300.0f, 48.0f}), "",
                             label_font_size, Engine::UI::Text::Alignment::MiddleCenter);
  GameObject& backObject = Anchored(panelObject, "Back", {1.0f, 1.0f}, {-20.0f, -16.0f}, {140.0f, 56.0f});
  Fill(backObject, button_color);
  panel.backBtn = backObject.AddComponent<Engine::UI::Button>();
  backObject.AddComponent<Engine::UI::PressBinding>().Bind({KeyCode::Escape}, {GamepadButton::Back});
  Label(Anchored(backObject, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 56.0f}), "Back", label_font_size,
        Engine::UI::Text::Alignment::MiddleCenter);
  const Vector2 cross[] = {{-1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}};
  const char* moveNames[] = {"Left", "Top", "Right", "Bottom"};
  const char* splitNames[] = {"SplitLeftBtn", "SplitTopBtn", "SplitRightBtn", "SplitBottomBtn"};
  Engine::Handle<DownUpBtn>* moves[] = {&panel.leftBtn, &panel.topBtn, &panel.rightBtn, &panel.bottomBtn};
  Engine::Handle<DownUpBtn>* splits[] = {&panel.leftSplitBtn, &panel.topSplitBtn, &panel.rightSplitBtn,
                                         &panel.bottomSplitBtn};
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    const Vector2 step = cross[i] * hold_button_size;
    for (bool left : {true, false}) {
      const Vector2 anchor = left ? Vector2(0.0f, 0.0f) : Vector2(1.0f, 0.0f);
      const Vector2 centre(left ? cluster_centre_x : -cluster_centre_x, cluster_centre_y);
      // The pivot is the anchor's corner: bottom left on the left, bottom right on the right.
      const Vector2 corner(left ? -hold_button_size / 2.0f : hold_button_size / 2.0f, -hold_button_size / 2.0f);
      GameObject& button = Anchored(panelObject, left ? moveNames[i] : splitNames[i], anchor, centre + step + corner,
                                    {hold_button_size, hold_button_size});
      Fill(button, button_color);
      *(left ? moves[i] : splits[i]) = button.AddComponent<DownUpBtn>();
      if (left) {
        button.AddComponent<Engine::UI::PressBinding>().Bind({move_keys[i].key}, {move_keys[i].padButton});
      } else {
        button.AddComponent<Engine::UI::PressBinding>().Bind({}, {split_keys[i].padButton});
      }
      button.SetActive(holdButtons);
    }
  }
  if (holdButtons) {
    auto& splitKeys = panelObject.AddComponent<SplitKeys>();
    splitKeys.player = player;
    for (std::size_t i = 0; i < split_keys.size(); ++i) splitKeys.keys[i] = split_keys[i].key;
  }
  player.gameUI = panel;
  return {healthText, progressText};
}

// The bot and its sync meter, playing through a pad of their own.
void AddBot(Engine::Scene& scene, VexloScene& controller, const PlayOptions& options) {
  GameObject& botObject = scene.CreateObject("AutoPlayer");
  auto& meter = botObject.AddComponent<SyncMeter>();
  meter.controller = controller;
  meter.ballSpeed = VexloSceneBuilder::ball_speed;
  auto& bot = botObject.AddComponent<AutoPlayer>(*options.autoplay, options.autoplaySeed);
  bot.controller = controller;
  bot.syncMeter = meter;
  bot.reach = figure_radius + ball_radius;
  bot.ballSpeed = VexloSceneBuilder::ball_speed;
}

// The command line's scheme, else the player's; the bot plays with the sticks.
PlayOptions::Controls ControlsOf(const PlayOptions& options) {
  if (options.controls) return *options.controls;
  if (options.autoplay) return PlayOptions::Controls::Sticks;
  // The first scene of a run is built before the game context has read the settings.
  if (!GameData::Instance().IsRestored()) GameData::Instance().Restore();
  return PlayerSettings().GetControls() == PlayerSettings::Controls::Buttons ? PlayOptions::Controls::Buttons
                                                                             : PlayOptions::Controls::Sticks;
}

}  // namespace

void VexloSceneBuilder::Register(Engine::Runtime& runtime, PlayOptions options) {
  runtime.RegisterScene(std::string(PlayHandOver::play_scene),
                        [options](Engine::Scene& scene) { Build(scene, options); });
}

void VexloSceneBuilder::AddBackdrop(Engine::Scene& scene) {
  const Materials materials = MakeMaterials();
  AddWorld(scene, materials, palette_duration * backdrop_slowdown);
  AddSkyCamera(scene, materials);
  AddRings(scene, backdrop_slowdown);
}

void VexloSceneBuilder::Build(Engine::Scene& scene, const PlayOptions& options) {
  // One scheme at a time: beside the hold buttons, the sticks (and their keys) would place the
  // figure too, and the later writer of the frame would win.
  const bool holdButtons = ControlsOf(options) == PlayOptions::Controls::Buttons;
  AppObjects::Build(scene);
  const Materials materials = MakeMaterials();
  AddWorld(scene, materials);
  const Figure figure = AddFigure(scene);
  Engine::Camera& camera = AddCamera(scene, figure.player, materials);
  BallLevel& spawner = AddSpawner(scene, materials);

  // The interface. Later siblings draw over earlier ones: the dialog goes under the panel, so the
  // back button stays visible and clickable above it.
  GameObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Engine::UI::Canvas>().SetReferenceResolution(reference);
  AddSticks(canvasObject, figure, holdButtons);
  PelkGame::Creater& hints = AddScoreHints(canvasObject);
  SettleDialog& dialog = AddDialog(canvasObject, options);
  const Hud hud = AddPanel(canvasObject, figure.player, holdButtons);

  auto& controller = scene.CreateObject(controller_name).AddComponent<VexloScene>();
  controller.initialHealth = initial_health;
  controller.slotTimes = options.slotTimes;
  controller.cellInfoTxt = hud.progress;
  controller.healthTxt = hud.health;
  controller.player = figure.player;
  controller.ballLevel = spawner;
  controller.settleDialog = dialog;
  controller.scoreHintCreator = hints;
  controller.sceneCamera = camera;
  if (options.autoplay) AddBot(scene, controller, options);
}

}  // namespace Pelk::Vexlo
