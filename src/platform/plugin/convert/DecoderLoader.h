#pragma once

namespace Engine::Plugin {

class DecoderModule;

// Loads the decoder's module (FFmpeg's libraries and the code over them) the first time a song is
// decoded, probed or converted, so a process that never needs FFmpeg never loads its libraries
// (about 130 of them). A program inside the build tree loads the build's module; any other loads
// the one beside it, else the one in the library folder (lib/vexlo) of the prefix it is installed
// in.
class DecoderLoader {
 public:
  // Loaded on the first call, from any thread; a module that cannot be loaded throws DecodeError,
  // then and on every later call.
  static const DecoderModule& Get();
  // Starts loading it on a thread of its own, once, for whoever will need it soon without waiting
  // for it then (the play scene, whose song starts a moment later).
  static void LoadAhead();
};

}  // namespace Engine::Plugin
