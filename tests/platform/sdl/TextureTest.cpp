/*
 * Checks the smaller levels a Texture holds when built with its second argument true, against
 * averages worked out by hand. Each test builds a small surface, uploads it, frees it and reads
 * single levels back from OpenGL. The suite is parameterised, so the same numbers must hold for
 * every context it is run with.
 */
#include "platform/sdl/gl/Texture.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "GlTest.h"

namespace {

using Engine::Sdl::Texture;
using Texel = std::array<int, 4>;

class TextureTest : public VexloTest::GlTest {
 protected:
  void SetUp() override { OpenWindow(64, 64); }

  // A surface of the given texels, row by row from the top.
  static SDL_Surface* Surface(int width, int height, const std::vector<Texel>& texels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
      // Rows are stepped by pitch, since SDL may pad a row beyond width * 4 bytes.
      auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 4; ++c) row[x * 4 + c] = static_cast<std::uint8_t>(texels[y * width + x][c]);
    }
    return surface;
  }

  // One level of the texture as stored, read through a framebuffer (ES has no glGetTexImage).
  static std::vector<Texel> Level(const Texture& texture, int level, int width, int height) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Attaching one level makes it the whole framebuffer, so width and height must be that level's
    // own size, not the texture's.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Id(), level);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE)) << level;
    // Four-byte pixels keep rows tight under the default pack alignment of 4, so the buffer needs
    // no padding.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    std::vector<Texel> texels;
    for (std::size_t i = 0; i < bytes.size(); i += 4)
      texels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
    return texels;
  }
};

TEST_P(TextureTest, EachSmallerLevelAveragesTwoByTwoTexelsOfTheOneAbove) {
  // 4 x 2: two 2 x 2 blocks side by side.
  SDL_Surface* surface = Surface(4, 2,
                                 {{0, 0, 0, 255},
                                  {100, 0, 0, 255},
                                  {200, 40, 0, 0},
                                  {200, 40, 0, 0},
                                  {0, 100, 0, 255},
                                  {0, 0, 100, 255},
                                  {0, 40, 200, 0},
                                  {0, 40, 200, 0}});
  const Texture texture(*surface, true);
  SDL_FreeSurface(surface);
  // Red on the left is (0 + 100 + 0 + 0) / 4 = 25. The right block keeps its colour at alpha 0, so
  // the average is not weighted by alpha.
  EXPECT_EQ(Level(texture, 1, 2, 1), (std::vector<Texel>{{25, 25, 25, 255}, {100, 40, 100, 0}}));
  // Half a pixel rounds up.
  EXPECT_EQ(Level(texture, 2, 1, 1), (std::vector<Texel>{{63, 33, 63, 128}}));
}

// Only the top left 2 x 2 block may count: (4 + 8 + 12 + 16) / 4 = 10. The 255s fill the last row
// and column, so letting any of them in would raise the result well above 10.
TEST_P(TextureTest, AnOddLastRowAndColumnAreLeftOut) {
  SDL_Surface* surface = Surface(3, 3,
                                 {{4, 4, 4, 4},
                                  {8, 8, 8, 8},
                                  {255, 255, 255, 255},
                                  {12, 12, 12, 12},
                                  {16, 16, 16, 16},
                                  {255, 255, 255, 255},
                                  {255, 255, 255, 255},
                                  {255, 255, 255, 255},
                                  {255, 255, 255, 255}});
  const Texture texture(*surface, true);
  SDL_FreeSurface(surface);
  EXPECT_EQ(Level(texture, 1, 1, 1), (std::vector<Texel>{{10, 10, 10, 10}}));
}

VEXLO_GL_TEST_SUITE(TextureTest);

}  // namespace
