#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include "XServer.h"
#include "platform/core/math/Color.h"
#include "platform/sdl/gl/FrameImage.h"
#include "platform/sdl/gl/ShaderProgram.h"

namespace VexloTest {

struct GlContextKind {
  const char* name;
  int profile;
  int major;
  int minor;
  Engine::Sdl::GlslDialect dialect;
};

// Test listings show the kind's name, not its bytes.
inline void PrintTo(const GlContextKind& kind, std::ostream* out) { *out << kind.name; }

// The two kinds of context the renderer serves: desktop OpenGL 3.3 core and OpenGL ES 3.0.
inline const GlContextKind gl_context_kinds[] = {
    {"Core33", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, Engine::Sdl::GlslDialect::Desktop330},
    {"Es30", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, Engine::Sdl::GlslDialect::Es300}};

// A test that needs a hidden window with a context of each kind, on a private X server of its own.
// Its SetUp calls OpenWindow first; its TearDown, if it has one, ends with GlTest::TearDown.
class GlTest : public ::testing::TestWithParam<GlContextKind> {
 protected:
  void OpenWindow(int width, int height);
  void TearDown() override;

  // The pixel at (x, y) from the top left: opaque, each channel within `tolerance` of the colour's
  // (channels above 1 count as 1).
  static void ExpectPixel(const Engine::Sdl::FrameImage& image, int x, int y, Engine::Color expected,
                          int tolerance = 3);

  XServer server;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

}  // namespace VexloTest

// Runs a GlTest suite once per context kind, named after the kind.
#define VEXLO_GL_TEST_SUITE(Suite)                                                            \
  INSTANTIATE_TEST_SUITE_P(Contexts, Suite, ::testing::ValuesIn(VexloTest::gl_context_kinds), \
                           [](const auto& info) { return std::string(info.param.name); })
