/*
 * Dresses each ball once and then updates its moving parts every frame. LateUpdate first forgets
 * destroyed balls, then scans the scene's root objects for new ones and hands them to Give, which
 * picks colour, cube and hint by the kind of ball. Follow then turns the cubes and places the hint
 * rings from the positions of this frame.
 */
#include "play/look/BallLooks.h"

#include <algorithm>

#include "framework/toolkit/ColorToolkit.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

using Engine::Vector3;

namespace {

// Looks at direct children alone and returns the first with that name, or null.
Engine::GameObject* Child(Engine::GameObject& parent, const char* name) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    Engine::GameObject& child = parent.GetChild(i);
    if (child.Name() == name) return &child;
  }
  return nullptr;
}

}  // namespace

Engine::Color BallLooks::MarkedColor(Engine::Color painted) {
  return Engine::Color::Lerp(PelkGame::ColorToolkit::GetNewColorV(painted, 1.0f), Engine::Color::White(),
                             marked_lightening);
}

void BallLooks::LateUpdate() {
  // Has to come before the Follow calls, which use the ball's handle without testing it.
  std::erase_if(looks, [](const Look& look) { return !look.ball.Get(); });
  Engine::Scene& scene = GetRuntime().ActiveScene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    Engine::GameObject& object = scene.GetRoot(i);
    if (!object.CompareTag("CellBall")) continue;
    auto* ball = object.GetComponent<CellBall>();
    // A ball must be dressed once: a second pass would lighten an already lightened colour and add
    // a second entry.
    if (ball && !Known(*ball)) Give(*ball);
  }
  const float figureZ = figure ? figure->GetTransform().Position().z : 0.0f;
  const float tumble = GetRuntime().Time().Time() * tumble_speed;
  for (const Look& look : looks) Follow(look, figureZ, tumble);
}

bool BallLooks::Known(const CellBall& ball) const {
  return std::any_of(looks.begin(), looks.end(), [&ball](const Look& look) { return look.ball.Get() == &ball; });
}

void BallLooks::Give(CellBall& ball) {
  Look look;
  look.ball = ball;
  Engine::GameObject& object = ball.GetGameObject();
  if (ball.IsSplitable()) {
    look.color = MarkedColor(ball.GetColor());
    // Through the ball's own colour, so its halves burst in it too.
    ball.SetColor(look.color);
  } else if (Engine::GameObject* cube = Child(object, cube_name)) {
    look.color = obstacle_color;
    // The cube stands in for the ball's own mesh, which is hidden while the ball's object stays
    // active.
    if (auto* body = ball.GetComponent<Engine::MeshRenderer>()) body->SetEnabled(false);
    if (auto* cubeMesh = cube->GetComponent<Engine::MeshRenderer>()) {
      cubeMesh->SetPropertyColor("_Color", obstacle_color);
      cubeMesh->SetEnabled(true);
    }
    look.cube = *cube;
  } else {
    // An obstacle without a cube child keeps its mesh and colour, and its hint takes that colour.
    look.color = ball.GetColor();
  }
  if (Engine::GameObject* hintObject = Child(object, hint_name)) {
    if (auto* sprite = hintObject->GetComponent<Engine::SpriteRenderer>()) look.hint = *sprite;
  }
  looks.push_back(look);
}

void BallLooks::Follow(const Look& look, float figureZ, float tumble) const {
  const Vector3 position = look.ball->GetTransform().Position();
  if (Engine::GameObject* cube = look.cube.Get()) {
    // Sets the world rotation, so the ball's own turning does not add to it. The two axes turn at
    // different rates: a tumble of 100 gives 100, 70 and 45 degrees.
    cube->GetTransform().SetRotation(Engine::Quaternion::Euler(Vector3(tumble, tumble * 0.7f, 45.0f)));
  }
  Engine::SpriteRenderer* hint = look.hint.Get();
  if (!hint) return;
  const float way = startZ - figureZ;
  // Goes from 0 at startZ to 1 at the figure: with startZ 20, the figure at 0 and the ball at 5,
  // it is 1 - 5/20 = 0.75. A start that is not beyond the figure counts as fully near and avoids
  // dividing by zero.
  const float near = way > 0.0f ? std::clamp(1.0f - (position.z - figureZ) / way, 0.0f, 1.0f) : 1.0f;
  const bool shown = position.z >= figureZ;
  if (hint->IsEnabled() != shown) hint->SetEnabled(shown);
  if (!shown) return;
  Engine::Transform& ring = hint->GetTransform();
  // The ring lies in the figure's plane at the ball's x and y, which marks where a ball coming
  // straight along z will cross it.
  ring.SetPosition(Vector3(position.x, position.y, figureZ));
  ring.SetRotation(Engine::Quaternion::Identity());
  const float size = hint_far_size + (hint_near_size - hint_far_size) * near;
  const Vector3 parentScale = look.ball->GetTransform().LossyScale();
  // Dividing by the ball's world scale keeps the ring's size independent of the ball's: under a
  // ball of scale 2, a size of 1 needs a local scale of 0.5.
  ring.SetLocalScale(Vector3(size / parentScale.x, size / parentScale.y, 1.0f));
  Engine::Color color = look.color;
  color.a = hint_far_alpha + (hint_near_alpha - hint_far_alpha) * near;
  hint->SetColor(color);
}

}  // namespace Pelk::Vexlo
