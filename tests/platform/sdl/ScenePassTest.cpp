/*
 * Builds small worlds of meshes, particles, lines and sprites, draws them through Renderer and
 * ScenePass, and checks pixels, draw calls and created resources. The fixture owns the runtime,
 * the world over it and one camera; tests add objects, call DrawFrame, then use Project to find
 * where a world point landed in the image. Expected colours come from the fixture's own arithmetic
 * for light and gradient, which has to stay in step with the shaders. Objects taken out between
 * frames are destroyed and the runtime stepped before the next draw.
 */
#include "platform/sdl/gl/ScenePass.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

#include "GlFrameTest.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/gl/Renderer.h"
#include "platform/sdl/gl/ShaderProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::MeshShape;
using Engine::ShaderKind;
using Engine::Vector3;
using Engine::Sdl::FrameImage;
using Engine::Sdl::GlslDialect;
using Engine::Sdl::ScenePass;

// A window and renderer of the asked kind, and a world seen by a camera a little above the origin,
// tilted down, looking along +Z.
class ScenePassTest : public VexloTest::GlFrameTest {
 protected:
  void SetUp() override {
    GlFrameTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
    // looked for here before going on.
    if (HasFatalFailure()) return;
    camera = &runtime.CreateObject("camera").AddComponent<Engine::Camera>();
    camera->GetTransform().SetPosition(Vector3(0.0f, 1.0f, -1.0f));
    // With a tilt of 8 degrees the line of sight drops about 0.14 per unit, so from height 1 at z
    // = -1 it meets y = 0 near z = 6, where the tests put their objects.
    camera->GetTransform().SetEulerAngles(Vector3(8.0f, 0.0f, 0.0f));
    auto gradient = std::make_shared<Material>(ShaderKind::GradientBackground);
    gradient->SetColor("ColorA", bottom);
    gradient->SetColor("ColorB", top);
    camera->SetBackground(gradient);
  }

  // The material is shared between meshes, so a test that wants one mesh in another colour sets a
  // property colour on the returned reference and leaves the material alone. The scale is the full
  // size: a sphere of size 1.5 has radius 0.75.
  Engine::MeshRenderer& Mesh(MeshShape shape, Vector3 position, float size, std::shared_ptr<Material> material) {
    auto& mesh = runtime.CreateObject("mesh").AddComponent<Engine::MeshRenderer>(shape);
    mesh.GetTransform().SetPosition(position);
    mesh.GetTransform().SetLocalScale(Vector3::One() * size);
    mesh.SetSharedMaterial(std::move(material));
    return mesh;
  }

  // Reads the background from the camera on each call, so the camera must still exist; a test that
  // destroys it has to render by itself.
  FrameImage DrawFrame() {
    renderer->SetBackground(*camera);
    return RenderFrame([this] { renderer->DrawScene(world); });
  }

  // Where a world point shows, in pixels from the top left, by the camera's own transform.
  void Project(Vector3 point, int& x, int& y) const {
    // The point must lie in front of the camera, since both coordinates are divided by view.z.
    const Vector3 view = camera->GetTransform().InverseTransformPoint(point);
    // The field of view is vertical and in degrees; dividing by 360 and not 180 gives half the
    // angle in radians.
    const float focal = 1.0f / std::tan(camera->FieldOfView() * std::numbers::pi_v<float> / 360.0f);
    // Height over width undoes the aspect ratio for x alone. A point straight ahead has view.x = 0
    // and lands at width / 2.
    x = static_cast<int>((view.x / view.z * focal * height / width + 1.0f) * 0.5f * width);
    // Camera y grows upwards but image rows grow downwards, hence the 1 minus.
    y = static_cast<int>((1.0f - (view.y / view.z * focal + 1.0f) * 0.5f) * height);
  }

  // A lit surface seen head-on from the camera, its normal toward the eye.
  Color LitFacingCamera(Color color, Vector3 surface) const {
    const Vector3 normal = (camera->GetTransform().Position() - surface).Normalized();
    // A normal turned away from the light gives a negative dot product; clamping it at zero leaves
    // such a surface with the ambient part alone.
    const float light = ScenePass::ambient +
                        ScenePass::diffuse * std::max(0.0f, Vector3::Dot(normal, ScenePass::toward_light.Normalized()));
    return color * light;
  }

  // Row 0 is the top, so the fraction falls as y grows; the half takes the pixel's centre. Row 0
  // gives (height - 0.5) / height, almost the full top colour.
  Color BackgroundAtRow(int y) const { return Color::Lerp(bottom, top, (height - y - 0.5f) / height); }

  const Color bottom{0.1f, 0.1f, 0.3f};
  const Color top{0.5f, 0.3f, 0.7f};
  Engine::Runtime runtime;
  // Built from runtime, so it must be declared after it: members are constructed in this order and
  // destroyed in reverse.
  Engine::RenderWorld world{runtime};
  // Points at a component living in runtime and is not owned here; it dangles once its object is
  // destroyed.
  Engine::Camera* camera = nullptr;
};

TEST_P(ScenePassTest, EveryShaderCompilesInTheContextsDialect) {
  EXPECT_NO_THROW(
      Engine::Sdl::ShaderProgram(GetParam().dialect, ScenePass::mesh_vertex_body, ScenePass::mesh_fragment_body));
  EXPECT_NO_THROW(Engine::Sdl::ShaderProgram(GetParam().dialect, ScenePass::quad_vertex_body,
                                             Engine::Sdl::ShaderProgram::textured_tint_fragment_body));
}

TEST_P(ScenePassTest, MeshesShowInTheirColoursWhereTheCameraSeesThemOverTheBackground) {
  auto lit = std::make_shared<Material>(ShaderKind::Lit);
  lit->SetColor("_Color", Color(0.2f, 0.9f, 0.2f));
  auto unlit = std::make_shared<Material>(ShaderKind::Unlit);
  unlit->SetColor("_Color", Color(0.1f, 0.3f, 0.9f));
  const Vector3 redAt(-2.0f, 0.5f, 8.0f), greenAt(2.0f, 0.5f, 8.0f), boxAt(0.0f, 0.0f, 9.0f);
  // Shares the green material; its property block makes it red.
  Mesh(MeshShape::Sphere, redAt, 1.5f, lit).SetPropertyColor("_Color", Color(0.9f, 0.1f, 0.1f));
  Mesh(MeshShape::Sphere, greenAt, 1.5f, lit);
  Mesh(MeshShape::Box, boxAt, 1.5f, unlit);
  // Behind the box, so hidden where the box is.
  Mesh(MeshShape::Box, boxAt + Vector3(0.0f, 0.0f, 2.0f), 1.5f, lit)
      .SetPropertyColor("_Color", Color(1.0f, 1.0f, 0.0f));

  const FrameImage image = DrawFrame();
  ASSERT_EQ(image.width, width);
  int x = 0, y = 0;
  const float radius = 0.75f;
  // The pixel at a ball's projected centre shows the surface point on the line to the eye, one
  // radius nearer, and the light has to be worked out there.
  const auto nearestSurface = [&](Vector3 center) {
    return center + (camera->GetTransform().Position() - center).Normalized() * radius;
  };
  Project(redAt, x, y);
  ExpectPixel(image, x, y, LitFacingCamera(Color(0.9f, 0.1f, 0.1f), nearestSurface(redAt)), 10);
  Project(greenAt, x, y);
  ExpectPixel(image, x, y, LitFacingCamera(Color(0.2f, 0.9f, 0.2f), nearestSurface(greenAt)), 10);
  Project(boxAt, x, y);
  ExpectPixel(image, x, y, Color(0.1f, 0.3f, 0.9f), 3);
  // Two opposite corners and the top middle, all clear of the meshes, so the bare gradient must
  // show.
  for (const auto& [px, py] : {std::pair{5, 5}, std::pair{width - 5, height - 5}, std::pair{width / 2, 10}}) {
    ExpectPixel(image, px, py, BackgroundAtRow(py), 3);
  }
  // Four meshes make two draws: the spheres share one and the boxes the other, although one box is
  // unlit and the other lit.
  EXPECT_EQ(renderer->Scene().DrawCalls(), 2);
}

TEST_P(ScenePassTest, AMaterialsRimBrightensADarkBallsSilhouetteInTheRimsColour) {
  const Color dark(0.08f, 0.06f, 0.2f);
  // The ball has radius 1, so 0.93 to the right is just inside its outline. The normal there keeps
  // only about sqrt(1 - 0.93 * 0.93) = 0.37 toward the eye, which is where a rim shows.
  const Vector3 at(0.0f, 1.0f, 6.0f);
  // Near the right-hand silhouette, the side the light does not reach.
  const Vector3 nearEdge = at + camera->GetTransform().Right().Normalized() * 0.93f;
  const auto pixel = [](const FrameImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return Color(image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f);
  };
  struct Case {
    const char* name;
    Color rim;
    float strength;
  };
  const Case cases[] = {{"no rim", Color::White(), 0.0f},
                        {"a white rim", Color::White(), 0.9f},
                        {"a red rim", Color(1.0f, 0.0f, 0.0f), 0.9f}};
  // Kept beyond the loop because the cases are compared with one another afterwards.
  Color edges[3];
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    auto material = std::make_shared<Material>(ShaderKind::Lit);
    material->SetColor("_Color", dark);
    material->SetRim(cases[i].rim, cases[i].strength, 2.0f);
    auto& ball = Mesh(MeshShape::Sphere, at, 2.0f, material);
    const FrameImage image = DrawFrame();
    int x = 0, y = 0;
    Project(at, x, y);
    const Color centre = pixel(image, x, y);
    Project(nearEdge, x, y);
    edges[i] = pixel(image, x, y);
    // Head-on there is no rim, whatever the material.
    Project(at, x, y);
    // The radius is 1, so the unit vector toward the eye already reaches the surface.
    const Color nearest = LitFacingCamera(dark, at + (camera->GetTransform().Position() - at).Normalized());
    ExpectPixel(image, x, y, nearest, 8);
    if (cases[i].strength > 0.0f) {
      EXPECT_GT(edges[i].r, centre.r + 0.2f);
    }
    // Each case puts its ball in the same place, so the old one must be gone before the next is
    // drawn.
    runtime.Destroy(ball.GetGameObject());
    runtime.Step(0.01f);
  }
  // Without a rim the unlit side is darker than the middle; a white rim lifts every channel, a red
  // one only red.
  EXPECT_LT(edges[0].r + edges[0].g + edges[0].b, 0.5f);
  // Green tells the two rims apart: white lifts it by more than 0.2, while red leaves it within
  // 0.02 of the ball without a rim.
  EXPECT_GT(edges[1].g, edges[0].g + 0.2f);
  EXPECT_GT(edges[2].r, edges[2].g + 0.2f);
  EXPECT_NEAR(edges[2].g, edges[0].g, 0.02f);
}

TEST_P(ScenePassTest, ManyBallsOfOneMeshAreOneDrawAndASteadyFrameMakesNothingNew) {
  auto material = std::make_shared<Material>(ShaderKind::Lit);
  for (int i = 0; i < 300; ++i) {
    // Twenty balls to a row: i % 20 sets x from -10 to 9, and the integer division i / 20 picks
    // one of 15 rows, half a unit apart. The colours differ from ball to ball, yet all must fit in
    // one draw.
    Mesh(MeshShape::Sphere, Vector3(static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) * 0.5f, 20.0f), 0.4f,
         material)
        .SetPropertyColor("_Color",
                          Color(i % 3 == 0 ? 1.0f : 0.2f, i % 3 == 1 ? 1.0f : 0.2f, i % 3 == 2 ? 1.0f : 0.2f));
  }
  DrawFrame();
  EXPECT_EQ(renderer->Scene().DrawCalls(), 1);
  Mesh(MeshShape::Cylinder, Vector3(0.0f, 0.0f, 5.0f), 1.0f, material);
  DrawFrame();
  EXPECT_EQ(renderer->Scene().DrawCalls(), 2);
  // A ball near enough to cover many pixels gets the finer sphere, which is a draw of its own.
  Mesh(MeshShape::Sphere, Vector3(2.0f, 1.0f, 3.0f), 1.0f, material);
  DrawFrame();
  EXPECT_EQ(renderer->Scene().DrawCalls(), 3);
  // Counted after a frame that already held every mesh, so the two frames that follow have nothing
  // left to create.
  const int created = renderer->Scene().ResourcesCreated();
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(renderer->Scene().ResourcesCreated(), created);
}

TEST_P(ScenePassTest, AParticleSystemIsOneDrawAndTransparentThingsBlendBackToFront) {
  {
    Engine::Runtime::BuildScope build(runtime);
    auto& system = runtime.CreateObject("burst").AddComponent<Engine::ParticleSystem>();
    system.GetTransform().SetPosition(Vector3(0.0f, 1.0f, 10.0f));
    system.Main().loop = false;
    system.Main().startColor = Color(1.0f, 0.6f, 0.1f);
    system.Emission() = {0.0f, {{0.0f, 150}}};
  }
  // The burst needs a step before its particles exist; after 0.1 all 150 must be there.
  runtime.Step(0.1f);
  ASSERT_EQ(world.ParticleSystems().size(), 1u);
  ASSERT_EQ(world.ParticleSystems()[0]->ParticleCount(), 150u);
  DrawFrame();
  EXPECT_EQ(renderer->Scene().DrawCalls(), 1);
  // The burst lies behind the spot sampled below, and would change both the colour and the number
  // of draws.
  runtime.Destroy(world.ParticleSystems()[0]->GetGameObject());
  runtime.Step(0.01f);

  // Two half-clear quads, the nearer drawn last whatever order they were made in; a line over the
  // lower part, nearer still.
  auto glass = std::make_shared<Material>(ShaderKind::Unlit);
  const Vector3 at(0.0f, 1.0f, 6.0f);
  // The nearer quad is made first on purpose: drawing in order of creation would blend the two the
  // wrong way round.
  Mesh(MeshShape::Quad, at, 2.0f, glass).SetPropertyColor("_Color", Color(1.0f, 0.0f, 0.0f, 0.5f));
  Mesh(MeshShape::Quad, at + Vector3(0.0f, 0.0f, 1.0f), 3.0f, glass)
      .SetPropertyColor("_Color", Color(0.0f, 0.0f, 1.0f, 0.5f));
  auto& line = runtime.CreateObject("line").AddComponent<Engine::LineRenderer>();
  line.SetPositions({Vector3(-3.0f, -0.5f, 4.0f), Vector3(3.0f, -0.5f, 4.0f)});
  line.SetWidth(0.3f);
  line.SetColor(Color(0.0f, 1.0f, 0.0f));

  const FrameImage image = DrawFrame();
  int x = 0, y = 0;
  Project(at, x, y);
  const Color behind = BackgroundAtRow(y);
  const Color blue = Color::Lerp(behind, Color(0.0f, 0.0f, 1.0f), 0.5f);
  // Back to front the pixel ends as a quarter background, a quarter blue and half red; the other
  // order would give half blue and a quarter red.
  ExpectPixel(image, x, y, Color::Lerp(blue, Color(1.0f, 0.0f, 0.0f), 0.5f), 4);
  Project(Vector3(1.0f, -0.5f, 4.0f), x, y);
  ExpectPixel(image, x, y, Color(0.0f, 1.0f, 0.0f), 3);
  // The two quads, neighbours in the order, are one draw; the nearer line another.
  EXPECT_EQ(renderer->Scene().DrawCalls(), 2);
}

TEST_P(ScenePassTest, SpritesComeFromTheAssetFolderTintedByTheirColour) {
  VexloTest::TempDir assets;
  std::filesystem::create_directories(assets.File("sprites"));
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  // A white picture leaves the sprite's own colour as the only tint in the result.
  SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
  ASSERT_EQ(IMG_SavePNG(white, assets.File("sprites/square.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(white);
  // Set before the sprites get their relative names, and kept until the test ends, so that they
  // are looked up in the temporary folder.
  const VexloTest::ScopedEnv assetFolder(Engine::DataFolders::assetVariable, assets.File(""));

  auto& sprite = runtime.CreateObject("sprite").AddComponent<Engine::SpriteRenderer>();
  sprite.SetSprite("sprites/square.png");
  sprite.SetColor(Color(1.0f, 1.0f, 0.0f, 0.5f));
  const Vector3 at(0.0f, 1.0f, 5.0f);
  sprite.GetTransform().SetPosition(at);
  auto& missing = runtime.CreateObject("missing").AddComponent<Engine::SpriteRenderer>();
  missing.SetSprite("sprites/none.png");

  const FrameImage image = DrawFrame();
  int x = 0, y = 0;
  Project(at, x, y);
  ExpectPixel(image, x, y, Color::Lerp(BackgroundAtRow(y), Color(1.0f, 1.0f, 0.0f), 0.5f), 4);
  // The sprite whose file does not exist adds no draw, and the count below shows that it creates
  // nothing new in a second frame either.
  EXPECT_EQ(renderer->Scene().DrawCalls(), 1);
  const int created = renderer->Scene().ResourcesCreated();
  DrawFrame();
  EXPECT_EQ(renderer->Scene().ResourcesCreated(), created);
}

TEST_P(ScenePassTest, WithoutACameraNothingIsDrawn) {
  runtime.Destroy(camera->GetGameObject());
  runtime.Step(0.01f);
  Mesh(MeshShape::Sphere, Vector3(0.0f, 0.0f, 5.0f), 1.0f, nullptr);
  // The camera is gone, so the two colours are given directly; DrawFrame would read them through
  // the dangling pointer.
  renderer->SetBackground(bottom, top);
  const FrameImage image = RenderFrame([this] { renderer->DrawScene(world); });
  EXPECT_EQ(renderer->Scene().DrawCalls(), 0);
  ExpectPixel(image, width / 2, height / 2, BackgroundAtRow(height / 2), 3);
}

// A plain TEST, since CameraBackground is static and works on the camera alone, with no window or
// context.
TEST(ScenePassBackground, AGradientMaterialGivesItsTwoColoursAnyOtherCameraItsOwnColour) {
  Engine::Runtime runtime;
  auto& camera = runtime.CreateObject("camera").AddComponent<Engine::Camera>();
  camera.SetBackgroundColor(Color(0.2f, 0.4f, 0.6f));
  auto gradient = std::make_shared<Material>(ShaderKind::GradientBackground);
  gradient->SetColor("ColorA", Color(1.0f, 0.0f, 0.0f));
  gradient->SetColor("ColorB", Color(0.0f, 0.0f, 1.0f));
  struct Case {
    const char* name;
    std::shared_ptr<Material> background;
    Color bottom;
    Color top;
  };
  const Case cases[] = {
      {"no material", nullptr, Color(0.2f, 0.4f, 0.6f), Color(0.2f, 0.4f, 0.6f)},
      {"gradient", gradient, Color(1.0f, 0.0f, 0.0f), Color(0.0f, 0.0f, 1.0f)},
      {"not a gradient", std::make_shared<Material>(ShaderKind::Unlit), Color(0.2f, 0.4f, 0.6f),
       Color(0.2f, 0.4f, 0.6f)},
  };
  // One camera serves all cases in turn; the last follows the gradient, so it also shows that no
  // gradient colour is left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera.SetBackground(c.background);
    Color bottom, top;
    ScenePass::CameraBackground(camera, bottom, top);
    EXPECT_EQ(bottom, c.bottom);
    EXPECT_EQ(top, c.top);
  }
}

VEXLO_GL_TEST_SUITE(ScenePassTest);

}  // namespace
