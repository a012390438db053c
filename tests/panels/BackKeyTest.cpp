// The back key: the newest open panel answers first (a dialog closes, the
// prize dialog pays, a loading bar ignores it, a page passes it on), then the
// newest live scene claim; one press does one thing.
#include "panels/BackKey.h"

#include <gtest/gtest.h>

#include "panels/PanelFixture.h"

namespace {

using game::BackKey;
using game::BasePanel;
using home_test::TestPanel;
using platform::Handle;

// A page under the dialogs: passes the key on.
class PagePanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "PagePanel";
  void Init() override {}
  BackAction OnBack() override { return BackAction::PassOn; }
};

// Ignores the key (a loading bar).
class BusyPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "BusyPanel";
  int asked = 0;
  void Init() override {}
  BackAction OnBack() override {
    ++asked;
    return BackAction::Taken;
  }
};

class BackKeyTest : public home_test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    engine->AddSystem<BackKey::System>();
    platform::Templates::Register("UI/PagePanel", [](platform::GameObject& go) {
      go.AddComponent<PagePanel>()->formTransForm = PanelFrame(go)->transform();
    });
    platform::Templates::Register("UI/BusyPanel", [](platform::GameObject& go) {
      go.AddComponent<BusyPanel>()->formTransForm = PanelFrame(go)->transform();
    });
  }
  void PressBack() {
    platform::Input::SimulateKeyDown(platform::KeyCode::Escape);
    Frame();
    platform::Input::SimulateKeyUp(platform::KeyCode::Escape);
    Frame();
  }
};

TEST_F(BackKeyTest, ScenesAnswerByTheNewestLiveClaim) {
  EXPECT_FALSE(BackKey::Press()) << "nobody to answer";
  int home = 0, battle = 0;
  BackKey::Claim homeClaim([&] { ++home; });
  {
    BackKey::Claim battleClaim([&] { ++battle; });
    PressBack();
    EXPECT_EQ(battle, 1);
    EXPECT_EQ(home, 0);
  }
  PressBack();
  EXPECT_EQ(home, 1) << "a claim withdrawn with its holder";
  BackKey::Claim moved = std::move(homeClaim);
  homeClaim = BackKey::Claim();
  PressBack();
  EXPECT_EQ(home, 2) << "a moved claim still answers";
  moved.reset();
  EXPECT_FALSE(BackKey::Press());
}

TEST_F(BackKeyTest, TheNewestPanelAnswersAndOnePressDoesOneThing) {
  int scene = 0;
  BackKey::Claim claim([&] { ++scene; });
  ui().ShowPanel<PagePanel>();
  Handle<TestPanel> dialog = ui().ShowPanel<TestPanel>();
  RunReal(0.4f);

  PressBack();
  EXPECT_TRUE(dialog->isHiding()) << "the dialog closes";
  EXPECT_EQ(scene, 0) << "and nothing else happens on that press";
  PressBack();
  EXPECT_EQ(scene, 1) << "a closing dialog is skipped, the page passes the key on";

  // A dialog brought back during its exit is the newest again.
  Handle<BusyPanel> busy = ui().ShowPanel<BusyPanel>();
  ASSERT_EQ(ui().ShowPanel<TestPanel>(), dialog.get());
  EXPECT_FALSE(dialog->isHiding());
  PressBack();
  EXPECT_TRUE(dialog->isHiding());
  EXPECT_EQ(busy->asked, 0);
  PressBack();
  EXPECT_EQ(busy->asked, 1) << "a panel that takes the key keeps it from the scene";
  EXPECT_FALSE(busy->isHiding());
  EXPECT_EQ(scene, 1);
}

TEST_F(BackKeyTest, ThePrizeDialogPaysOnBackAsOnItsButton) {
  int paid = 0;
  game::TipsPanel* tips = ui().ShowPanel<game::TipsPanel>();
  tips->UpdateContext(game::TipsPanel::kCoins, 300, [&] { ++paid; });
  RunReal(0.4f);
  PressBack();
  PressBack();
  EXPECT_EQ(paid, 1);
  RunReal(0.6f);
  EXPECT_EQ(ui().GetPanel<game::TipsPanel>(), nullptr);
}

}  // namespace
