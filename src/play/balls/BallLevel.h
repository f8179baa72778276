#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/timers/IntervalPool.h"
#include "framework/toolkit/BaseBehaviour.h"
#include "level/LevelAttacks.h"
#include "level/LevelData.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/ObjectTemplate.h"
#include "platform/core/time/MonotonicClock.h"
#include "platform/core/time/Routine.h"
#include "platform/core/time/RoutineHandle.h"
#include "play/balls/CellBall.h"
#include "play/balls/LoopArray.h"
#include "play/balls/SpawnClock.h"
#include "play/look/BeatView.h"

namespace Pelk::Vexlo {

// Turns a level into balls. Once started it walks the level's slots against its clock: every slot
// the clock reaches is handled once, in order, a beat slot making a counted ball and an empty slot
// far from any beat now and then an uncounted obstacle. palyDelay seconds after the start it asks
// for the song (PlayLevelMusicEvt); once the clock has passed the last slot it publishes
// LevelCompleteEvt. The clock is the monotonic one, paused spans left out, following the song's
// position while the song plays; neither the time scale nor a change of the date moves it.
//
// A beat's ball meets the figure at its attack when `attacks` gives one (1/8 s before to 2/8 s
// after its slot's start), else at its slot's start: it is made when the clock reaches that time,
// and the slots are still handled in order, so a beat made early comes with the slot before it and
// one made late holds the empty slots after it back until then. Without attacks the schedule is
// the slots' own.
//
// The schedule's balls fly on that clock too: each frame their speed is their own times the pace of
// the clock against the frame's time, so they stand still while it stands (a pause), catch up after
// a frame the backend shortened, and reach the figure on their beat as the song plays it, however
// the sound card's pace differs from the system clock. The time scale still slows them.
class BallLevel : public PelkGame::BaseBehaviour {
 public:
  struct IntervalRange {
    std::int32_t x = 0;
    std::int32_t y = 0;
  };
  // Seconds of the song as heard, or nothing while no song plays.
  using MusicPosition = std::function<std::optional<double>()>;

  // Set in the scene: ball templates, each with a CellBall whose type gives its lane.
  std::vector<std::shared_ptr<const Engine::ObjectTemplate>> template_cells;
  // Count-based routine only: the pause between balls in milliseconds, x inclusive, y exclusive.
  IntervalRange intervalRange;
  PelkGame::IntervalPool intervalPool;
  // Handed to every ball; only z is used.
  Engine::Vector3 diePosition;
  // Units per second; each ball takes one at random.
  std::vector<float> speeds;
  // Where new balls start along z.
  float startZ = 0.0f;
  // The template pick sequence, read round and round.
  std::vector<std::uint8_t> level;
  // Count-based routine only: a ball is splitable when a random integer in [0, this) is above 0.
  std::int32_t percentageCount = 0;
  LoopArray loopArray;
  // Seconds from the start to the song.
  float palyDelay = 0.0f;
  // Counted balls made, and how many the level makes.
  std::int32_t created = 0;
  std::int32_t total = 0;
  Engine::Handle<BeatView> beatView;
  // Called with (created, total) after every ball, obstacles too; may be empty.
  std::function<void(int, int)> onLevelUpdate;
  // Set by the scene; may be empty, when the monotonic clock alone drives the schedule.
  MusicPosition musicPosition;
  // Told of every ball the schedule makes, with the slot it was made for; may be empty.
  std::function<void(CellBall&, int)> onCellMade;
  std::int32_t pickIndex = 0;
  Engine::RoutineHandle levelRoutine;
  std::shared_ptr<const LevelData> levelData;
  // Set before StartLevel; may be empty.
  std::shared_ptr<const LevelAttacks> attacks;
  bool working = false;
  // When the schedule started, on the monotonic clock; recorded only.
  Engine::MonotonicClock::TimePoint dateTime{};
  // Game time when the schedule started; recorded only.
  float startTime = 0.0f;
  // The next slot to handle: every slot before it has been handled, each once.
  std::int32_t createIndex = 0;
  // 1 for each slot handled.
  std::vector<std::int32_t> marks;
  std::int32_t intervalCount = 0;
  float intervalValue = 0.0f;
  // When the last beat slot was handled, on the monotonic clock; recorded only.
  Engine::MonotonicClock::TimePoint dateTime_1{};

  // Starts the clock-driven schedule of the level, and the song palyDelay seconds of game time
  // later. Without ball templates, speeds, pick bytes, a beat view or a background palette it logs
  // what is missing in one line and starts nothing.
  void StartLevel(std::shared_ptr<const LevelData> levelData);
  // Starts the count-based routine with the created and total that SetCreateConfig set; it needs
  // what the other start needs but the level and the beat view.
  void StartLevel();
  // Stops the count-based routine; the clock-driven schedule runs on.
  void StopLevel();
  void SetCreateConfig(int total);
  // The spawner's clock: seconds since the start, paused spans left out.
  double Elapsed() const { return clock.Elapsed(); }
  // Seconds of the song at which the ball of `slot` meets the figure: the slot's start, moved to
  // its beat's attack when there is one.
  double ArrivalTime(int slot) const;

  // The quarter of the fraction floatV - intV (0 to 3).
  static int ComputeIndex1(float floatV, int intV);
  // One slot value every 0.25 s of game time, then LevelCompleteEvt; it does not move the
  // obstacle window along. Not used by the play scene.
  Engine::Routine CreateLevel_a();

 protected:
  // Loads the pick sequence and starts it at a random place.
  void Awake() override;
  void Update() override;
  // Paused, the clock stands, and with it the balls in flight.
  void OnApplicationPause(bool paused) override;

 private:
  struct FlyingBall {
    Engine::Handle<CellBall> ball;
    // The one it took from speeds, in units per second of the clock.
    float speed;
  };

  // Logs what the start lacks, in one line.
  bool CanStart(bool noLevel, bool noBeatView) const;
  void SetWorking(bool value);
  // The sub-slot of the fraction floatV - intV, intervalCount to a second.
  int ComputeIndex(float floatV, int intV) const;
  int SlotAt(double elapsed) const;
  // The ball for one slot, made `lateness` seconds after the slot's time and placed as if on time;
  // null when the slot makes none.
  CellBall* CreateCell(float volume, double lateness);
  // The count-based ball.
  void CreateCell();
  bool IsObstacleSlot(float volume) const;
  // A ball from the next template in the pick sequence, flying at `speed`, at startZ less the way
  // it would have come in `lateness`.
  CellBall& MakeCell(float speed, double lateness);
  float PickSpeed() const;
  void Paint(CellBall& cell) const;
  // The clock moved by `advanced` in this frame: the schedule's balls in flight keep pace.
  void PaceFlyingBalls(double advanced);
  Engine::Routine CreateLevel();

  SpawnClock clock;
  std::vector<FlyingBall> flyingBalls;
};

}  // namespace Pelk::Vexlo
