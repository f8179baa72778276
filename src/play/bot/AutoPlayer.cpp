#include "play/bot/AutoPlayer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/widgets/Text.h"
#include "play/SettleDialog.h"
#include "play/controls/JoystickInput.h"

namespace Pelk::Vexlo {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Seconds of the balls' flight ahead of the figure in which the bot acts, as a player reading the
// track would: an obstacle this far off sends the figure aside (the figure must be clear before the
// next physics step, two frames after the bot saw it), a marked ball this far off is aimed at.
constexpr float dodge_lead = 0.25f;
constexpr float aim_lead = 0.25f;
// An obstacle counts until it is this far past its touching distance behind the figure.
constexpr float pass_margin = 0.5f;
// Room to spare around the touching distance when the bot picks a place clear of the obstacles.
constexpr float clear_margin = 0.25f;
// Half a deflection puts the figure well clear of a neighbouring lane; the whole one where half
// is not enough.
constexpr std::array<float, 2> dodge_deflections = {0.5f, 1.0f};

// The right stick's deflection that aims the line at a lane.
Vector2 AimFor(CellType lane) {
  switch (lane) {
    case CellType::type_left: return {-1.0f, 0.0f};
    case CellType::type_top: return {0.0f, 1.0f};
    case CellType::type_right: return {1.0f, 0.0f};
    case CellType::type_bottom: return {0.0f, -1.0f};
  }
  return {};
}

double Milliseconds(double seconds) { return seconds * 1000.0; }

// The number the dialog shows after "Score: ", as a player reads it; -1 when there is none.
int ShownScore(const std::string& text) {
  constexpr std::string_view label = "Score: ";
  if (text.rfind(label, 0) != 0) return -1;
  int score = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + label.size(), end, score);
  return error == std::errc() && stop == end ? score : -1;
}

}  // namespace

void AutoPlayer::Awake() {
  PelkGame::Framework::EventCentre::Instance().AddListener(
      PelkGame::Framework::Listener<SplitEvt>::Bind<&AutoPlayer::OnSplitEvt>(*this));
}

void AutoPlayer::OnDestroy() {
  PelkGame::Framework::EventCentre::Instance().RemoveListener(
      PelkGame::Framework::Listener<SplitEvt>::Bind<&AutoPlayer::OnSplitEvt>(*this));
}

// Every cut, in whatever phase of the frame it comes: one in the frame the dialog shows is in the
// dialog's score too.
void AutoPlayer::OnSplitEvt(const SplitEvt*) { ++splits; }

void AutoPlayer::LateUpdate() {
  if (reported) return;
  const VexloScene& scene = *controller;
  const bool dialogShows = scene.ResultShows();
  if (!dialogShows) {
    Play();
    return;
  }
  if (!result) {
    const Player& figure = *scene.player;
    result = Result{scene.ballLevel->created,
                    splits,
                    missed,
                    scene.initialHealth - figure.health,
                    ShownScore(scene.settleDialog->scoreTxt->GetText()),
                    figure.health,
                    syncMeter ? syncMeter->Measure() : SyncMeter::Figures{},
                    {},
                    {}};
    if (const PlayRun* run = scene.run.Get(); run && run->Summary()) {
      result->end = std::string(RunSummary::Word(run->Summary()->end));
      result->difficulty = run->rules.DifficultyName();
      // The touches themselves: with health given back for cuts, the health lost counts fewer.
      result->hits = run->Summary()->hits;
    }
    SetSticks({}, {});
    return;
  }
  sinceDialog += GetRuntime().Time().UnscaledDeltaTime();
  if (sinceDialog < report_delay) return;
  reported = true;
  std::cout << Report() << std::endl;
  GetRuntime().Quit();
}

void AutoPlayer::Play() {
  std::erase_if(seen, [](const Seen& ball) { return !ball.ball; });
  const float figureZ = controller->player->GetTransform().Position().z;
  threats.clear();
  float nearestThreat = 0.0f;
  const CellBall* target = nullptr;
  float targetZ = 0.0f;

  Engine::Scene& active = GetRuntime().ActiveScene();
  for (std::size_t i = 0; i < active.RootCount(); ++i) {
    Engine::GameObject& object = active.GetRoot(i);
    if (!object.CompareTag("CellBall")) continue;
    auto* ball = object.GetComponent<CellBall>();
    if (ball == nullptr) continue;
    const bool marked = ball->IsSplitable();
    const bool handled = Handles(*ball);
    // Gone this frame: past the die plane, or cut.
    if (Engine::Runtime::IsBeingDestroyed(object)) {
      if (marked && ball->died) ++missed;
      continue;
    }
    if (!handled) continue;
    const Vector3 position = ball->GetTransform().Position();
    const float ahead = position.z - figureZ;
    if (marked) {
      if (ahead > 0.0f && ahead < ballSpeed * aim_lead && (target == nullptr || ahead < targetZ)) {
        target = ball;
        targetZ = ahead;
      }
    } else if (ahead > -(reach + pass_margin) && ahead < reach + ballSpeed * dodge_lead) {
      // The nearest first: its far side is the first place tried.
      if (threats.empty() || std::abs(ahead) < nearestThreat) {
        threats.insert(threats.begin(), position);
        nearestThreat = std::abs(ahead);
      } else {
        threats.push_back(position);
      }
    }
  }
  SetSticks(threats.empty() ? Vector2() : Dodge(threats), target ? AimFor(target->type) : Vector2());
}

bool AutoPlayer::Handles(CellBall& ball) {
  for (const Seen& known : seen) {
    if (known.ball.Get() == &ball) return known.handled;
  }
  const bool handled = std::uniform_real_distribution<float>(0.0f, 1.0f)(random) < skill;
  seen.push_back({ball, handled});
  return handled;
}

Vector2 AutoPlayer::Dodge(const std::vector<Vector3>& threats) const {
  const Vector3 rest = controller->player->origionPosition;
  const Vector3 nearest = threats.front() - rest;
  const Vector2 away = std::abs(nearest.x) >= std::abs(nearest.y) ? Vector2(nearest.x > 0.0f ? -1.0f : 1.0f, 0.0f)
                                                                  : Vector2(0.0f, nearest.y > 0.0f ? -1.0f : 1.0f);
  const std::array<Vector2, 4> directions = {away, Vector2(away.y, away.x), Vector2(-away.y, -away.x), away * -1.0f};
  const float clearance = reach + clear_margin;
  for (const Vector2 direction : directions) {
    for (const float deflection : dodge_deflections) {
      const Vector2 stick = direction * deflection;
      const Vector2 place = JoystickInput::PlaceFor(*controller->player, stick.x, stick.y);
      bool clear = true;
      for (const Vector3& threat : threats) {
        const float dx = threat.x - place.x;
        const float dy = threat.y - place.y;
        if (dx * dx + dy * dy < clearance * clearance) clear = false;
      }
      if (clear) return stick;
    }
  }
  return away;
}

void AutoPlayer::SetSticks(Vector2 move, Vector2 aim) {
  Engine::Input& input = GetRuntime().GetInput();
  input.Push(Engine::InputEvent::PadStick{bot_pad, 0, move});
  input.Push(Engine::InputEvent::PadStick{bot_pad, 1, aim});
}

std::string AutoPlayer::Report() const {
  if (!result) return "autoplay: no result yet";
  char sync[96];
  if (result->sync.count > 0) {
    std::snprintf(sync, sizeof sync, "sync median %+.1f ms p99 %.1f ms (n %d)", Milliseconds(result->sync.median),
                  Milliseconds(result->sync.p99), result->sync.count);
  } else {
    std::snprintf(sync, sizeof sync, "sync none (n 0)");
  }
  return "autoplay: balls " + std::to_string(result->balls) + " splits " + std::to_string(result->splits) + " missed " +
         std::to_string(result->missed) + " hits " + std::to_string(result->hits) + " score " +
         std::to_string(result->score) + " health " + std::to_string(result->health) + " " + sync + " result " +
         (result->end.empty() ? "none" : result->end) + " difficulty " +
         (result->difficulty.empty() ? "none" : result->difficulty);
}

}  // namespace Pelk::Vexlo
