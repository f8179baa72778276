#pragma once

namespace Engine {

// How the frames of a run went, as averages since its first frame, with the spread of our own
// CPU time and the longest frame.
struct FrameFigures {
  int frames = 0;
  double frameMilliseconds = 0.0;  // from one frame's start to the next
  double stepMilliseconds = 0.0;   // the runtime's step
  double drawMilliseconds = 0.0;   // building and sending the frame to the driver
  // Our own CPU work, apart from the driver's: the step plus building the scene's draw lists.
  double ownMilliseconds = 0.0;
  double ownMedianMilliseconds = 0.0;
  double ownMaxMilliseconds = 0.0;
  double longestFrameMilliseconds = 0.0;  // from one frame's start to the next
  int drawCalls = 0;                      // of the last frame drawn, scene and user interface
};

}  // namespace Engine
