// The battle camera: the same visible width on every screen shape, sideways
// drags within the limits, and the glide towards the drag's target.
#include <gtest/gtest.h>

#include "arsenal/ArsenalFixture.h"
#include "arsenal/CameraController.h"
#include "arsenal/FixedCamera.h"
#include "battle/GameMode.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace {

using game::CameraController;
using platform::GameObject;
using platform::Input;

// Puts a camera controller on the fixture's main camera, feeds it simulated pointer moves and
// compares its target and the camera's position with hand-worked numbers. The target jumps with
// the drag while the camera glides after it, so tests of the camera's resting place run some
// seconds first.
class CameraTest : public arsenal_test::ArsenalTest {
 protected:
  CameraController* Controller(float left, float right) {
    auto* c = camera->gameObject()->AddComponent<CameraController>();
    c->limitLeft = left;
    c->limitRight = right;
    Frame();
    Frame();  // it starts working one frame after it starts
    EXPECT_TRUE(c->allowWorking);
    return c;
  }
  float CameraX() const { return camera->transform()->position().x; }
  // Press and move fall in separate frames, so the controller notes the start point before the
  // pointer has moved. The pointer stays down afterwards: a test releases it and runs a frame
  // before it drags again.
  void DragBy(float pixels) {
    Input::SimulatePointerDown({640, 360});
    Frame();
    Input::SimulatePointerMove({640 + pixels, 360});
    Frame();
  }
};

struct ScreenCase {
  int width, height;
  // The expected orthographic size, which is half the visible height in units.
  float size;
};
class FixedCameraTest : public CameraTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(FixedCameraTest, TheVisibleWidthIsTheSameOnEveryScreenShape) {
  platform::Screen::SetSize(GetParam().width, GetParam().height);
  // The game mode object stands for the scene chain. The next test leaves it out, and there the
  // camera keeps its size.
  GameObject::Create("GameMode")->AddComponent<game::GameMode>()->showInfor = false;
  auto* fixed = camera->gameObject()->AddComponent<game::FixedCamera>();
  Frame();
  EXPECT_NEAR(camera->orthographicSize, GetParam().size, 0.01f);
  // Half the width is fixed at 3.8 * 16 / 9 = 6.756, and the size follows from the aspect: 6.756 /
  // 2 = 3.38 at 1440x720, and 6.756 / 1.333 = 5.07 at 960x720.
  EXPECT_NEAR(fixed->fixedWidth, 3.8f * 16 / 9, 1e-4);
  EXPECT_NEAR(camera->halfExtents().x, 6.756f, 0.01f);  // about 13.5 units across
}

INSTANTIATE_TEST_SUITE_P(Shapes, FixedCameraTest,
                         testing::Values(ScreenCase{1280, 720, 3.8f}, ScreenCase{1440, 720, 3.38f},
                                         ScreenCase{960, 720, 5.07f}, ScreenCase{2560, 1440, 3.8f}));

TEST_F(CameraTest, OutsideTheSceneChainTheCameraKeepsItsSize) {
  camera->orthographicSize = 4.5f;
  camera->gameObject()->AddComponent<game::FixedCamera>();
  Frame();
  EXPECT_EQ(camera->orthographicSize, 4.5f);
}

TEST_F(CameraTest, DraggingLeftShowsMoreToTheRightAtOneUnitPerHundredPixels) {
  CameraController* c = Controller(-20, 20);
  DragBy(-100);
  EXPECT_TRUE(c->isDragging);
  EXPECT_NEAR(c->target.x, 1, 1e-5);
  c->distanceScale = 2;
  Input::SimulatePointerMove({240, 360});
  Frame();
  // The drag is measured from its start, not from the last frame: 640 to 240 is 400 pixels, 4
  // units, doubled to 8. Adding only the last 300 pixels to the old target would give 1 + 6 = 7.
  EXPECT_NEAR(c->target.x, 8, 1e-5);
  Input::SimulatePointerUp();
  Frame();
  EXPECT_FALSE(c->isDragging);
}

TEST_F(CameraTest, TheCameraClosesFourPercentOfTheGapEachFrameWhateverTheFrameRate) {
  CameraController* c = Controller(-100, 100);
  for (float dt : {1.0f / 30, 1.0f / 120}) {
    camera->transform()->SetPosition({0, 0, -10});
    c->target = {10, 0, -10};
    Frame(dt);
    // 4% of the 10 units is 0.4 for both frame lengths, so the step does not depend on dt.
    EXPECT_NEAR(CameraX(), 0.4f, 1e-5) << dt;
  }
}

TEST_F(CameraTest, ANarrowViewNeverShowsPastALimit) {
  CameraController* c = Controller(-6, 12);  // the view is 17.8 wide, the field 18
  // With half the view at 8.89, the camera may only stand between -6 + 8.89 = 2.89 and 12 - 8.89 =
  // 3.11.
  const float half = CameraController::CameraHalfWidth();
  ASSERT_NEAR(half, 5 * 1280.0f / 720, 1e-4);
  // The order matters for the last check: the drag to the right comes second and leaves the target
  // at the left edge.
  for (float pixels : {-5000.0f, 5000.0f}) {
    DragBy(pixels);
    Run(5);
    EXPECT_GE(CameraX() - half, -6 - 1e-3f);
    EXPECT_LE(CameraX() + half, 12 + 1e-3f);
    Input::SimulatePointerUp();
    Frame();
  }
  EXPECT_NEAR(c->target.x, -6 + half, 1e-4);  // pushed to the left edge by the last drag
}

TEST_F(CameraTest, AViewWiderThanTheLimitsTestsTheLowerBoundFirst) {
  auto* c = camera->gameObject()->AddComponent<CameraController>();
  c->limitLeft = -2;
  c->limitRight = 2;  // lower bound -2 + 8.89 = 6.89, upper 2 - 8.89 = -6.89
  // The bounds are crossed here, so the order of the tests decides the result. 0 is below 6.89 and
  // gives 6.89; were the upper bound tested first, 0 would exceed -6.89 and give that instead.
  const float half = CameraController::CameraHalfWidth();
  EXPECT_NEAR(c->ClampX(-100), -2 + half, 1e-4);
  EXPECT_NEAR(c->ClampX(0), -2 + half, 1e-4);  // below the lower bound
  EXPECT_NEAR(c->ClampX(7), 2 - half, 1e-4);   // everything else: the upper bound
  EXPECT_NEAR(c->ClampX(100), 2 - half, 1e-4);
}

TEST_F(CameraTest, DragsStartOnlyWhilePlayingAndTheCameraStillGlides) {
  CameraController* c = Controller(-20, 20);
  gm->State(game::GameState::Menu);
  // The target is set by hand because no drag may start in the menu, yet the camera must still
  // move towards it.
  c->target.x = 5;
  DragBy(-300);
  EXPECT_FALSE(c->isDragging);
  EXPECT_GT(CameraX(), 0);  // it follows its target in every state
  Input::SimulatePointerUp();
  Frame();
  gm->State(game::GameState::Playing);
  DragBy(-300);
  ASSERT_TRUE(c->isDragging);
  // Let go while the battle is paused: the next press starts a drag of its own.
  gm->State(game::GameState::Pause);
  Input::SimulatePointerUp();
  Frame();
  gm->State(game::GameState::Playing);
  Frame();
  EXPECT_FALSE(c->isDragging);
  const float from = CameraX();
  // The press is at 100 instead of the earlier 640, so beginX can only match if a new drag began.
  Input::SimulatePointerDown({100, 360});
  Frame();
  EXPECT_NEAR(c->beginX, 100, 1e-5);
  // The start position already includes this frame's 4% glide step.
  EXPECT_NEAR(c->beginCamreaPosX, from + (c->target.x - from) * 0.04f, 1e-3);
}

TEST_F(CameraTest, APressThatStartsOnTheInterfaceNeverPansTheView) {
  engine->AddSystem<platform::UISystem>();
  CameraController* c = Controller(-20, 20);
  // A button in the left half of the screen; the right half is open field.
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<platform::Canvas>();
  GameObject* button = GameObject::Create("Button", canvas->transform());
  // The button spans pixels 0 to 640 of the 1280. The press at 300 lands on it, and the later
  // moves leave it, which shows that the place of the press decides and not where the pointer is
  // now.
  platform::RectTransform::Of(button)->Set({0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  button->AddComponent<platform::Image>();
  Frame();
  const float from = c->target.x;
  Input::SimulatePointerDown({300, 360});
  Frame();
  for (float x : {500.0f, 900.0f, 1200.0f}) {
    Input::SimulatePointerMove({x, 360});
    Frame();
  }
  EXPECT_FALSE(c->isDragging);
  EXPECT_EQ(c->target.x, from);
  Input::SimulatePointerUp();
  Frame();
  // The same drag from the open field pans.
  Input::SimulatePointerDown({1000, 360});
  Frame();
  Input::SimulatePointerMove({700, 360});
  Frame();
  EXPECT_TRUE(c->isDragging);
  // 300 pixels to the left move the target 3 units to the right.
  EXPECT_NEAR(c->target.x, from + 3, 1e-4);
}

TEST_F(CameraTest, TheLanesStayInViewWhateverTheDrag) {
  CameraController* c = Controller(-20, 20);
  const float half = CameraController::CameraHalfWidth();  // 8.89
  c->keepLeft = -6;
  c->keepRight = 5;
  for (float pixels : {-5000.0f, 5000.0f}) {
    DragBy(pixels);
    Run(5);
    // The opposite of the limits: the view has to contain the lanes from -6 to 5, so the camera
    // stays between 5 - 8.89 = -3.89 and -6 + 8.89 = 2.89. The limits of 20 alone would let it go
    // as far as 11.11.
    EXPECT_LE(CameraX() - half, -6 + 1e-3f) << pixels;
    EXPECT_GE(CameraX() + half, 5 - 1e-3f) << pixels;
    Input::SimulatePointerUp();
    Frame();
  }
  EXPECT_NEAR(c->ClampX(-100), 5 - half, 1e-4);
  EXPECT_NEAR(c->ClampX(100), -6 + half, 1e-4);
  EXPECT_NEAR(c->ClampX(0), 0, 1e-4);
  // Lanes wider than the view: the view stays on their middle.
  c->keepLeft = -10;
  c->keepRight = 12;
  // The lanes are 22 wide and the view 17.8, so the asked position is ignored and the result is
  // (-10 + 12) / 2 = 1.
  EXPECT_NEAR(c->ClampX(-7), 1, 1e-4);
}

}  // namespace
