/*
 * Opens a hidden window with the OpenGL context that the test's parameter asks for, takes both
 * down again, and compares single pixels of a frame that was read back.
 */
#include "GlTest.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace VexloTest {

void GlTest::OpenWindow(int width, int height) {
  ASSERT_FALSE(server.Display().empty());
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, GetParam().profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GetParam().major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GetParam().minor);
  window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  context = SDL_GL_CreateContext(window);
  ASSERT_NE(context, nullptr) << SDL_GetError();
}

void GlTest::TearDown() {
  // TearDown also runs after a failed SetUp, when either handle may still be null. The context
  // goes before the window it was made for.
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlTest::ExpectPixel(const Engine::Sdl::FrameImage& image, int x, int y, Engine::Color expected, int tolerance) {
  SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
  ASSERT_TRUE(x >= 0 && x < image.width && y >= 0 && y < image.height);
  // Rows run from the top with four bytes a pixel: in an image 320 wide, pixel (2, 1) starts at
  // byte 1288.
  const std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  EXPECT_NEAR(pixel[0], std::min(expected.r, 1.0f) * 255, tolerance);
  EXPECT_NEAR(pixel[1], std::min(expected.g, 1.0f) * 255, tolerance);
  EXPECT_NEAR(pixel[2], std::min(expected.b, 1.0f) * 255, tolerance);
  EXPECT_EQ(pixel[3], 255);
}

}  // namespace VexloTest
