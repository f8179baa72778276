# The layers of the code and what each may use, as rows the layering test reads (the README's Layout
# section says what lives in each).
# A row: the layer's target | its folder | the layers it may link | the third-party libraries it may
# link, privately | and, where its own headers speak their types, those it may link publicly. "*" as
# the target stands for every program and library defined under the folder; "*" as what it may link,
# for every project target. A layer links at most its row, and only what its files include (the test
# checks both); a layer with no row fails the test.
set(vexlo_layer_table
  # target          | folder               | may link                                                  | third-party, private | public
  "vexlo_core       | src/platform/core    |                                                           | glm::glm"
  "vexlo_audio      | src/platform/audio   | vexlo_core                                                |"
  "vexlo_physics    | src/platform/physics | vexlo_core                                                | PkgConfig::BULLET"
  "vexlo_render     | src/platform/render  | vexlo_core                                                |"
  "vexlo_ui         | src/platform/ui      | vexlo_core                                                |"
  "vexlo_tween      | src/platform/tween   | vexlo_core vexlo_render vexlo_ui                          |"
  "vexlo_host       | src/platform/host    | vexlo_core vexlo_audio vexlo_physics vexlo_render vexlo_ui vexlo_tween |"
  "vexlo_java       | src/platform/java    | vexlo_core                                                |"
  "vexlo_jni        | src/platform/java/jni | vexlo_java                                               |  | JNI::JNI"
  "vexlo_framework  | src/framework        | vexlo_core vexlo_audio vexlo_ui vexlo_tween vexlo_render  | nlohmann_json::nlohmann_json"
  "vexlo_level      | src/level            | vexlo_core                                                | Threads::Threads"
  "vexlo_scan       | src/scan             | vexlo_core vexlo_level                                    | Threads::Threads"
  # The platform without its backends (core, audio, physics, render, ui, tween, host, java).
  "vexlo_lobby      | src/lobby            | vexlo_core vexlo_audio vexlo_physics vexlo_render vexlo_ui vexlo_tween vexlo_host vexlo_java vexlo_framework vexlo_level |"
  "vexlo_play       | src/play             | vexlo_core vexlo_audio vexlo_physics vexlo_render vexlo_ui vexlo_tween vexlo_host vexlo_java vexlo_framework vexlo_level vexlo_lobby |"
  "vexlo_minigame   | src/minigame         | vexlo_core vexlo_audio vexlo_physics vexlo_render vexlo_ui vexlo_tween vexlo_host |"
  "vexlo_check      | src/check            | vexlo_core vexlo_audio vexlo_physics vexlo_render vexlo_ui vexlo_tween vexlo_host vexlo_java |"
  # The backends.
  "vexlo_plugin     | src/platform/plugin  | vexlo_core vexlo_audio vexlo_ui vexlo_java vexlo_decoding | PkgConfig::XXHASH Threads::Threads dl"
  # The decoder module's interface, shared by the plugin and the module it loads; the module is the
  # only code that links FFmpeg.
  "vexlo_decoding   | src/platform/plugin/decoding |                                                   |"
  "vexlo_ffmpeg     | src/platform/plugin/ffmpeg | vexlo_decoding                                      | PkgConfig::FFMPEG"
  "vexlo_sdl        | src/platform/sdl     | vexlo_core vexlo_audio vexlo_physics vexlo_render vexlo_ui vexlo_tween vexlo_host vexlo_java | SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf PkgConfig::EPOXY CLI11::CLI11"
  # The programs wire what they need.
  "*                | apps                 | *                                                         | CLI11::CLI11"
)
