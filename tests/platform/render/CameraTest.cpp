/*
 * Checks how an orthographic camera maps world units to screen pixels and back, and which camera
 * Camera::main picks; nothing is drawn. The first test sets a screen size and works out the
 * expected pixels from it and from orthographicSize. The second is one long sequence in which each
 * check builds on the cameras enabled, switched off or destroyed before it, so its steps cannot be
 * reordered.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

class CameraTest : public testing_support::EngineTest {
 protected:
  Camera* Make(const char* name, const char* tag = "Untagged") {
    auto* go = GameObject::Create(name);
    go->tag = tag;
    return go->AddComponent<Camera>();
  }
};

struct Shape {
  int w, h;
};

TEST_F(CameraTest, WorldAndScreenPointsRoundTripAtTwoScreenShapes) {
  for (Shape shape : {Shape{1280, 720}, Shape{1440, 720}}) {
    SCOPED_TRACE(testing::Message() << shape.w << " x " << shape.h);
    Screen::SetSize(shape.w, shape.h);
    auto* cam = Make("cam");
    // This is half the visible height: 7.6 units fill 720 pixels, about 95 pixels a unit. The half
    // width follows from the aspect, about 6.76 units at 1280 x 720 and 7.6 at 1440 x 720.
    cam->orthographicSize = 3.8f;
    cam->transform()->SetPosition({2.5f, -1, -10});
    EXPECT_FLOAT_EQ(cam->aspect(), static_cast<float>(shape.w) / shape.h);

    // The camera's position is the screen's centre; y grows upwards from the bottom.
    Vector3 centre = cam->WorldToScreenPoint({2.5f, -1, 0});
    EXPECT_FLOAT_EQ(centre.x, shape.w / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, shape.h / 2.0f);
    // The screen point's z is the distance from the camera: from z = -10 to 0 is 10. The way back
    // needs it to restore the world z.
    EXPECT_FLOAT_EQ(centre.z, 10);
    Vector3 top = cam->WorldToScreenPoint({2.5f, -1 + 3.8f, 0});
    EXPECT_NEAR(top.y, shape.h, 1e-3);
    Vector3 right = cam->WorldToScreenPoint({2.5f + 3.8f * cam->aspect(), -1, 0});
    EXPECT_NEAR(right.x, shape.w, 1e-3);
    EXPECT_NEAR(cam->halfExtents().x, 3.8f * shape.w / shape.h, 1e-5);

    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-7.25f, 3.5f, 0}, Vector3{100, -42, 5}}) {
      Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-3);
      EXPECT_NEAR(back.y, p.y, 1e-3);
      EXPECT_NEAR(back.z, p.z, 1e-3);
    }
    for (Vector3 s : {Vector3{0, 0, 0}, Vector3{shape.w - 1.0f, 17, 0}}) {
      // The tolerance is wider than above because it is in pixels, and a small error in world
      // units grows about 95 times.
      Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
      EXPECT_NEAR(back.x, s.x, 1e-2);
      EXPECT_NEAR(back.y, s.y, 1e-2);
    }
    Destroy(cam->gameObject());
    Frame();
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCameraElseTheFirstCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = Make("plain");
  EXPECT_EQ(Camera::main(), plain) << "no tagged camera: the first one";
  Camera* mainA = Make("a", "MainCamera");
  Camera* mainB = Make("b", "MainCamera");
  EXPECT_EQ(Camera::main(), mainA);
  mainA->SetEnabled(false);
  EXPECT_EQ(Camera::main(), mainB);
  // mainB stays inactive until the last check, so the untagged camera is the fallback whenever
  // mainA is off or gone.
  mainB->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), plain);
  mainA->SetEnabled(true);
  EXPECT_EQ(Camera::main(), mainA);
  Destroy(mainA->gameObject());
  Frame();
  EXPECT_EQ(Camera::main(), plain);
  mainB->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), mainB);
}

}  // namespace
