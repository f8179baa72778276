/*
 * Runs a level in two ways that share MakeCell, PickSpeed, Paint and the created/total counters.
 * The clock-driven start stores the level, sets up the schedule in SetWorking and leaves the rest
 * to Update, which moves the clock, paces the balls in flight and then handles the slots now due.
 * The count-based start runs the CreateLevel routine and uses neither clock nor slots. CanStart
 * guards both starts, and the code after it relies on its checks without repeating them.
 */
#include "play/balls/BallLevel.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/events/EventCentre.h"
#include "framework/timers/PelkBehaviourExtension.h"
#include "framework/toolkit/ColorToolkit.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "play/LevelCompleteEvt.h"
#include "play/PlayLevelMusicEvt.h"
#include "play/balls/CellType.h"
#include "play/look/VexloBackground.h"

namespace Pelk::Vexlo {
namespace {

// An empty slot makes an obstacle when a random integer below the slot count is below this, so
// the chance falls as levels grow longer.
constexpr int obstacle_odds = 20;
// An obstacle needs no beat among the six slots before it, itself and the five after it.
constexpr int obstacle_window_before = 6;
constexpr int obstacle_window_after = 6;
// Value factors of ball colours: bottom balls in full colour, the rest darker.
constexpr float bottom_value = 1.0f;
constexpr float lane_value = 0.4f;
constexpr float pace_seconds = 0.25f;

}  // namespace

// pickIndex only grows from here on; LoopArray::GetValue wraps it round the sequence.
void BallLevel::Awake() {
  loopArray.SetArray(level);
  pickIndex = Engine::Random::Range(0, static_cast<int>(loopArray.GetArray().size()));
}

// A refused start returns before any field changes. The level must be stored before SetWorking,
// which sizes marks and takes the slot rate from it.
void BallLevel::StartLevel(std::shared_ptr<const LevelData> data) {
  if (!CanStart(!data, !beatView)) return;
  levelData = std::move(data);
  created = 0;
  total = levelData->total;
  // The delay matches the balls' flight: at speed 12 from z 24 a ball needs 2 s, so with palyDelay
  // 2 one made at clock time 3 arrives at clock time 5, when the song is at 3.
  PelkGame::PelkBehaviourExtension::DelayInvoke(
      *this,
      [] {
        const PlayLevelMusicEvt evt;
        PelkGame::Framework::EventCentre::Instance().Dispatch(&evt);
      },
      palyDelay);
  Engine::Log::Info("play music");
  SetWorking(true);
}

void BallLevel::StartLevel() {
  if (CanStart(false, false)) levelRoutine = StartRoutine(CreateLevel());
}

// The flags tell what the caller found absent; a start that can do without a level or beat view
// passes false. All gaps are gathered before logging, as in "no speeds, no beat view".
bool BallLevel::CanStart(bool noLevel, bool noBeatView) const {
  std::string missing;
  const auto lack = [&missing](bool absent, const char* what) {
    if (absent) missing += missing.empty() ? what : std::string(", ") + what;
  };
  lack(noLevel, "no level");
  lack(template_cells.empty(), "no ball templates");
  lack(speeds.empty(), "no speeds");
  lack(loopArray.GetArray().empty(), "no pick sequence");
  lack(noBeatView, "no beat view");
  lack(VexloBackground::Instance() == nullptr, "no background palette");
  if (!missing.empty()) Engine::Log::Error("BallLevel: the level cannot start: " + missing);
  return missing.empty();
}

// Clearing the handle makes a second call do nothing.
void BallLevel::StopLevel() {
  if (levelRoutine) StopRoutine(levelRoutine);
  levelRoutine = {};
}

void BallLevel::SetCreateConfig(int count) {
  created = 0;
  total = count;
}

void BallLevel::SetWorking(bool value) {
  working = value;
  Engine::Runtime& runtime = GetRuntime();
  dateTime = runtime.Monotonic().Now();
  clock.Start(dateTime);
  // A start made while the application is already paused has to hold the clock itself, since the
  // pause call came before this start.
  if (runtime.IsApplicationPaused()) clock.SetPaused(true, dateTime);
  startTime = runtime.Time().Time();
  createIndex = 0;
  marks.assign(levelData->data.size(), 0);
  intervalCount = levelData->GetIntervalCount();
  intervalValue = 1.0f / static_cast<float>(intervalCount);
  dateTime_1 = dateTime;
}

void BallLevel::Update() {
  // The clock runs on after the last slot while the last balls are still on their way.
  if (!working && flyingBalls.empty()) return;
  const Engine::MonotonicClock::TimePoint now = GetRuntime().Monotonic().Now();
  std::optional<double> songTarget;
  if (musicPosition) {
    // The clock runs palyDelay ahead of the song: 3 s heard with a delay of 2 s puts the target at
    // 5 s.
    if (const std::optional<double> heard = musicPosition()) songTarget = *heard + palyDelay;
  }
  const double before = clock.Elapsed();
  const double elapsed = clock.Advance(now, songTarget);
  // Comes before the working test, so the last balls keep their pace after the final slot. Balls
  // made further down are first paced in the next frame.
  PaceFlyingBalls(elapsed - before);
  if (!working) return;

  // Every slot the clock has reached since the last frame, each with its own value, so a long
  // frame neither drops slots nor leaves the data behind the clock. A beat is due at its arrival,
  // which may lie up to a slot ahead of its slot or behind it.
  const auto slotCount = static_cast<int>(levelData->data.size());
  const int slot = SlotAt(elapsed);
  // Looks one slot ahead because an attack may fall before its slot's start. A level without slots
  // gives -1 here, skips the loop and completes at once.
  const int lastDue = std::min(slot + 1, slotCount - 1);
  while (createIndex <= lastDue) {
    const int handled = createIndex;
    // A slot is reached by the slot rule above; an attack moves its beat to its own time.
    const double due = ArrivalTime(handled);
    const bool moved = attacks && attacks->ArrivalOffset(handled) != 0.0;
    // Stopping instead of skipping keeps the slots in order. At 8 slots a second, slot 16 with an
    // offset of 0.1 is due at 2.1 s; at 2.05 s the loop ends here and slot 17 waits too.
    if (moved ? due > elapsed : handled > slot) break;
    marks[static_cast<std::size_t>(handled)] = 1;
    const float value = levelData->data[static_cast<std::size_t>(handled)];
    if (value > 0.0f) dateTime_1 = now;
    // Float rounding in SlotAt can reach a slot a hair before its exact time, so lateness is held
    // at 0 or above.
    if (CellBall* cell = CreateCell(value, std::max(0.0, elapsed - due))) {
      // MakeCell stores the speed negated along z; this takes back the positive value before
      // pacing overwrites it.
      flyingBalls.push_back({*cell, -cell->speed.z});
      if (onCellMade) onCellMade(*cell, handled);
    }
    // Moved on only after CreateCell, because the obstacle window is centred on createIndex.
    createIndex = handled + 1;
  }
  // The second condition waits for a last beat whose attack lies after the final slot. working is
  // cleared before the event, so a listener that starts a new level does not have it switched off
  // again.
  if (slot >= slotCount && createIndex >= slotCount) {
    working = false;
    LevelCompleteEvt::Dispatch();
  }
}

// Needs the intervalCount set by SetWorking. At 8 slots a second, slot 19 starts at 2.375 s.
double BallLevel::ArrivalTime(int slot) const {
  const double start = static_cast<double>(slot) / intervalCount;
  return attacks ? start + attacks->ArrivalOffset(slot) : start;
}

void BallLevel::PaceFlyingBalls(double advanced) {
  std::erase_if(flyingBalls, [](const FlyingBall& flying) { return !flying.ball; });
  // Against unscaled frame time, so the time scale still applies when the balls move.
  const float frame = GetRuntime().Time().UnscaledDeltaTime();
  // A frame of 0.02 s in which the clock moved 0.03 s gives pace 1.5, so a ball of speed 12 flies
  // at 18. The factor applies to the stored speed, not the ball's current one, so it never builds
  // up over frames.
  const double pace = frame > 0.0f ? advanced / frame : 0.0;
  for (const FlyingBall& flying : flyingBalls) {
    flying.ball->speed = Engine::Vector3(0.0f, 0.0f, -static_cast<float>(flying.speed * pace));
  }
}

void BallLevel::OnApplicationPause(bool paused) { clock.SetPaused(paused, GetRuntime().Monotonic().Now()); }

// With 8 intervals, 2.3 and 2 leave 0.3, which is first below 3 x 0.125, giving 2. A fraction
// exactly on a boundary belongs to the later sub-slot.
int BallLevel::ComputeIndex(float floatV, int intV) const {
  if (intervalCount < 2) return intervalCount - 1;
  const float fraction = floatV - static_cast<float>(intV);
  for (int i = 1; i < intervalCount; ++i) {
    if (fraction < intervalValue * static_cast<float>(i)) return i - 1;
  }
  return intervalCount - 1;
}

int BallLevel::ComputeIndex1(float floatV, int intV) {
  const float fraction = floatV - static_cast<float>(intV);
  if (fraction < 0.25f) return 0;
  if (fraction < 0.5f) return 1;
  if (fraction < 0.75f) return 2;
  return 3;
}

// With 8 intervals, 2.3 s gives 8 x 2 + 2 = 18. The result is not capped at the slot count; Update
// uses that to see the end of the level.
int BallLevel::SlotAt(double elapsed) const {
  const auto whole = static_cast<int>(elapsed);
  return intervalCount * whole + ComputeIndex(static_cast<float>(elapsed), whole);
}

bool BallLevel::IsObstacleSlot(float volume) const {
  const std::vector<float>& data = levelData->data;
  const auto slotCount = static_cast<int>(data.size());
  // A level of 200 slots gives an empty slot a 20 in 200 chance; with 20 slots or fewer the roll
  // always passes and the window alone decides.
  if (volume != 0.0f || Engine::Random::Range(0, slotCount) >= obstacle_odds) return false;
  // For slot 10 this scans slots 4 to 15, cut off at the ends of the level.
  const int from = std::max(0, createIndex - obstacle_window_before);
  const int to = std::min(slotCount, createIndex + obstacle_window_after);
  for (int i = from; i < to; ++i) {
    if (data[static_cast<std::size_t>(i)] > 0.0f) return false;
  }
  return true;
}

CellBall* BallLevel::CreateCell(float volume, double lateness) {
  const bool obstacle = IsObstacleSlot(volume);
  if (!obstacle && volume == 0.0f) return nullptr;
  CellBall& cell = MakeCell(PickSpeed(), lateness);
  if (obstacle) cell.SetSplitable(false);
  Paint(cell);
  // The index is taken before counting, so an obstacle shares its index with the next counted
  // ball.
  cell.index = created;
  if (!obstacle) {
    ++created;
    beatView->Beat();
  }
  if (onLevelUpdate) onLevelUpdate(created, total);
  return &cell;
}

// Here unsplitable balls count as well, which lets CreateLevel reach its total. With
// percentageCount 5, four balls in five are splitable on average.
void BallLevel::CreateCell() {
  CellBall& cell = MakeCell(PickSpeed(), 0.0);
  cell.SetSplitable(Engine::Random::Range(0, percentageCount) > 0);
  Paint(cell);
  cell.index = created;
  ++created;
  if (onLevelUpdate) onLevelUpdate(created, total);
}

float BallLevel::PickSpeed() const {
  return speeds[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(speeds.size())))];
}

CellBall& BallLevel::MakeCell(float speed, double lateness) {
  const int v = loopArray.GetValue(pickIndex);
  ++pickIndex;
  // The remainder keeps any byte within the templates: 9 with eight templates picks number 1.
  const Engine::ObjectTemplate& cellTemplate = *template_cells[static_cast<std::size_t>(v) % template_cells.size()];

  Engine::GameObject& object = cellTemplate.Instantiate(GetGameObject().GetScene());
  Engine::Transform& transform = object.GetTransform();
  Engine::Vector3 position = transform.Position();
  // Only z is replaced, so x and y stay the template's. At speed 12 and 0.05 s late, a ball from z
  // 24 starts at 23.4.
  position.z = startZ - static_cast<float>(speed * lateness);
  transform.SetPosition(position);

  CellBall* cell = object.GetComponent<CellBall>();
  if (!cell) throw std::logic_error("BallLevel: a ball template has no CellBall");
  cell->diePos = diePosition;
  cell->speed = Engine::Vector3(0.0f, 0.0f, -speed);
  return *cell;
}

void BallLevel::Paint(CellBall& cell) const {
  const float value = cell.type == CellType::type_bottom ? bottom_value : lane_value;
  cell.SetColor(PelkGame::ColorToolkit::GetNewColor(VexloBackground::Instance()->RandomColor(), 1.0f, value));
}

Engine::Routine BallLevel::CreateLevel() {
  // Both counters are read anew on each pass, so SetCreateConfig also affects a running routine.
  while (created < total) {
    CreateCell();
    co_yield intervalPool.Get(Engine::Random::Range(intervalRange.x, intervalRange.y));
  }
}

// These balls never enter flyingBalls, so they keep the speed they were made with. The event comes
// one pace after the last slot.
Engine::Routine BallLevel::CreateLevel_a() {
  const Engine::WaitForSeconds pace(pace_seconds);
  for (const float value : levelData->data) {
    CreateCell(value, 0.0);
    co_yield pace;
  }
  LevelCompleteEvt::Dispatch();
}

}  // namespace Pelk::Vexlo
