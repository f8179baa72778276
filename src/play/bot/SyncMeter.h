#pragma once

#include <vector>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "play/VexloScene.h"
#include "play/balls/CellBall.h"

namespace Pelk::Vexlo {

// How well the balls keep to the song as heard. For every counted ball (one made on a beat slot)
// it takes the song's position when the ball's centre crosses the figure's z, interpolated
// between the two frames around the crossing, less the time the spawner meant it to meet the figure
// (its slot's start, or its beat's attack: BallLevel::ArrivalTime). A ball
// cut before it gets there counts too: from its last place, at its speed, it would have come to
// the figure that much later. Only crossings while the song plays count, and none once the
// result dialog shows.
//
// The song's position is the controller's player's (AudioPlayer::GetPosition), read after the
// frame has moved the balls; the meter knows the balls' slots from the spawner, which tells it of
// each ball it makes.
class SyncMeter : public Engine::Component {
 public:
  struct Figures {
    int count = 0;
    // Seconds: the median of the signed errors (positive: the ball came late) and the 99th
    // percentile of their sizes (nearest rank).
    double median = 0.0;
    double p99 = 0.0;
  };

  // From the scene.
  Engine::Handle<VexloScene> controller;
  // The spawner's ball speed, in units per second of its clock (which keeps to the song): where a
  // ball cut before it crossed would have met the figure.
  float ballSpeed = 0.0f;

  // Each counted ball's signed error in seconds (positive: late), in the order measured.
  const std::vector<double>& Errors() const { return errors; }
  Figures Measure() const;

 protected:
  // Asks the spawner to tell it of every ball.
  void Start() override;
  // Tells the spawner to stop.
  void OnDestroy() override;
  // After the frame's balls moved.
  void LateUpdate() override;

 private:
  struct Tracked {
    Engine::Handle<CellBall> ball;
    double slotTime = 0.0;
    float lastZ = 0.0f;
    double lastSong = 0.0;
    // The song played at the last look.
    bool seen = false;
  };

  void Track(CellBall& ball, int slot);
  // Whether the ball is done with: crossed, cut or gone.
  bool Look(Tracked& tracked, bool playing, double song, float figureZ);

  std::vector<Tracked> tracked;
  std::vector<double> errors;
  bool closed = false;
};

}  // namespace Pelk::Vexlo
