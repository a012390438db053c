// The layout containers: rows, columns and grids with spacing, padding and
// alignment, fitting their children, following children that come and go;
// and the safe-area frame, which keeps its children inside the phone's insets.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/render/Screen.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/SafeAreaFrame.h"

using namespace platform;

namespace {

class LayoutGroupTest : public ui_test::UITest {
 protected:
  // A group of `size` centred on the canvas, with children of the given sizes.
  LayoutGroup* Group(LayoutGroup::Axis axis, Vector2 size, std::initializer_list<Vector2> children) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = GameObject::Create("Group", canvas->transform());
    RectTransform::Of(go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, 0});
    int i = 0;
    for (Vector2 s : children) {
      GameObject* c = GameObject::Create("Child" + std::to_string(i++), go->transform());
      RectTransform::Of(c)->Set({0, 0}, {0, 0}, {0, 1}, s, {7, 7});  // placed anyhow: the group re-places it
    }
    auto* group = go->AddComponent<LayoutGroup>();
    group->axis = axis;
    return group;
  }
  static Vector2 At(LayoutGroup* g, int child) {
    return RectTransform::Of(g->transform()->GetChild(child)->gameObject())->anchoredPosition();
  }
};

TEST_F(LayoutGroupTest, RowsAndColumnsLineChildrenUpWithSpacingPaddingAndAlignment) {
  struct Case {
    const char* what;
    LayoutGroup::Axis axis;
    LayoutGroup::Align align, cross;
    Vector2 first, second;  // the children's centres, from the group's centre
  };
  // Children 100 x 40 and 60 x 20 in a 400 x 200 group, 10 apart, padded 20 left, 30 top.
  const Case cases[] = {
      {"row, centred", LayoutGroup::Axis::Row, LayoutGroup::Align::Center, LayoutGroup::Align::Center,
       {-25, -15}, {65, -15}},
      {"row from the left, hanging from the top", LayoutGroup::Axis::Row, LayoutGroup::Align::Start,
       LayoutGroup::Align::Start, {-130, 50}, {-40, 60}},
      {"row to the right, sitting on the bottom", LayoutGroup::Axis::Row, LayoutGroup::Align::End,
       LayoutGroup::Align::End, {80, -80}, {170, -90}},
      {"column from the top, at the left", LayoutGroup::Axis::Column, LayoutGroup::Align::Start,
       LayoutGroup::Align::Start, {-130, 50}, {-150, 10}},
      {"column, centred", LayoutGroup::Axis::Column, LayoutGroup::Align::Center, LayoutGroup::Align::Center,
       {10, 0}, {10, -40}},
  };
  for (const Case& c : cases) {
    LayoutGroup* g = Group(c.axis, {400, 200}, {{100, 40}, {60, 20}});
    g->spacing = {10, 10};
    g->padding = {20, 0, 30, 0};
    g->alignment = c.align;
    g->crossAlignment = c.cross;
    g->Arrange();
    EXPECT_EQ(At(g, 0), c.first) << c.what;
    EXPECT_EQ(At(g, 1), c.second) << c.what;
    EXPECT_EQ(RectTransform::Of(g->transform()->GetChild(1)->gameObject())->sizeDelta(), (Vector2{60, 20}))
        << "a line keeps its children's sizes";
  }
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfCellsFromTheTopAndSizesEachChild) {
  LayoutGroup* g = Group(LayoutGroup::Axis::Grid, {500, 400}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  g->columns = 3;
  g->cellSize = {100, 80};
  g->spacing = {20, 10};
  g->Arrange();
  // 3 x 100 + 2 x 20 = 340 wide, 2 x 80 + 10 = 170 high, centred.
  EXPECT_EQ(At(g, 0), (Vector2{-120, 45}));
  EXPECT_EQ(At(g, 2), (Vector2{120, 45}));
  EXPECT_EQ(At(g, 3), (Vector2{-120, -45}));
  EXPECT_EQ(At(g, 4), (Vector2{0, -45}));
  EXPECT_EQ(RectTransform::Of(g->transform()->GetChild(4)->gameObject())->sizeDelta(), (Vector2{100, 80}));
}

TEST_F(LayoutGroupTest, FitToContentSizesTheGroupAndHiddenChildrenTakeNoRoom) {
  LayoutGroup* g = Group(LayoutGroup::Axis::Row, {10, 10}, {{100, 40}, {60, 20}, {80, 30}});
  g->spacing = {10, 0};
  g->padding = {5, 5, 4, 6};
  g->fitToContent = true;
  g->Arrange();
  EXPECT_EQ(RectTransform::Of(g->gameObject())->sizeDelta(), (Vector2{5 + 100 + 10 + 60 + 10 + 80 + 5, 4 + 40 + 6}));
  EXPECT_EQ(At(g, 2), (Vector2{90, 1}));

  // Switching a child off re-arranges the row in the next frame, without being asked.
  g->transform()->GetChild(1)->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(RectTransform::Of(g->gameObject())->sizeDelta(), (Vector2{5 + 100 + 10 + 80 + 5, 50}));
  EXPECT_EQ(At(g, 0), (Vector2{-45, 1}));
  EXPECT_EQ(At(g, 2), (Vector2{55, 1}));
  // A settled group writes nothing, so the layout stays settled.
  const auto revision = RectTransform::layoutRevision();
  Frame();
  Frame();
  EXPECT_EQ(RectTransform::layoutRevision(), revision);
}

TEST_F(LayoutGroupTest, TheSafeAreaFrameKeepsItsChildrenInsideTheInsetsInCanvasUnits) {
  // 2560 x 1440 with the canvas kept by height: one canvas unit is two pixels.
  Screen::SetSize(2560, 1440);
  GameObject* canvas = MakeCanvas();
  canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  GameObject* frame = GameObject::Create("Frame", canvas->transform());
  frame->AddComponent<SafeAreaFrame>();
  GameObject* button = GameObject::Create("Corner", frame->transform());
  RectTransform::Of(button)->Set({1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0});
  Frame();
  Vector2 corners[4];
  RectTransform::Of(frame)->GetWorldCorners(corners);
  EXPECT_EQ(corners[0], (Vector2{0, 0})) << "no insets: the whole screen";
  EXPECT_EQ(corners[2], (Vector2{2560, 1440}));

  Screen::SetSafeArea({88, 20, 40, 0});  // a notch on the left, rounded corners
  Frame();
  RectTransform::Of(frame)->GetWorldCorners(corners);
  EXPECT_EQ(corners[0], (Vector2{88, 0}));
  EXPECT_EQ(corners[2], (Vector2{2520, 1420}));
  EXPECT_EQ(RectTransform::Of(frame)->sizeDelta(), (Vector2{-64, -10})) << "pixels over the canvas's scale";
  RectTransform::Of(button)->GetWorldCorners(corners);
  EXPECT_EQ(corners[2], (Vector2{2520, 1420})) << "the corner button stays inside";
  Screen::SetSafeArea({});
}

}  // namespace
