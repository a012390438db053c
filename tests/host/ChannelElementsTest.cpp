// The components whose look depends on the channel: icon-ad spots, the home
// screen's host buttons and the settings screen's host part.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "host/AdIconScripts.h"
#include "host/AdShowIcon.h"
#include "host/AdShowNotBtnView.h"
#include "host/AdShowView.h"
#include "host/InFoScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

using platform::GameObject;
using platform::SentMessage;

// The tests make bare objects, let their components ask the host for channel information and then
// play the reply with Answer. Replies carry no address: they are handed to the waiting questions
// in the order asked, so the order in which components start decides whom a reply reaches.
class ChannelElementsTest : public host_test::HostGameTest {
 protected:
  static GameObject* Object(const char* name) { return GameObject::Create(name); }
  static platform::Text* Label(const char* name) { return GameObject::Create(name)->AddComponent<platform::Text>(); }
  // Starts what was created and clears what it sent.
  void StartAll() {
    // One frame lets new components start and send their questions; TakeSent then drops those, so
    // a later TakeSent shows what the test itself caused.
    Frame();
    TakeSent();
  }
};

template <class Spot>
class IconSpotTest : public ChannelElementsTest {};
using SpotKinds = ::testing::Types<AdIconScripts, AdShowIcon>;
TYPED_TEST_SUITE(IconSpotTest, SpotKinds);

TYPED_TEST(IconSpotTest, TheFirstAnswerSetsEveryActiveSpotOfItsKind) {
  GameObject* a = this->Object("A");
  a->AddComponent<TypeParam>();
  GameObject* b = this->Object("B");
  b->AddComponent<TypeParam>();
  this->Frame();
  // onReady comes from the receiver made in SetUp and has not been taken yet; after it there is
  // one question per spot.
  EXPECT_EQ(this->TakeSent(), (std::vector<SentMessage>{{"onReady", ""}, {"onChannelInfo", ""}, {"onChannelInfo", ""}}));

  this->Answer("callChannel", R"({"showAdIcon":false})");  // A's question: both go
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  this->Answer("callChannel", R"({"showAdIcon":true})");  // B's question: no active spot is left to show
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());

  // A spot made later asks for itself, and as it is active its reply reaches it. The true leaves
  // it on, where false would have turned it off.
  GameObject* c = this->Object("C");
  c->AddComponent<TypeParam>();
  this->Frame();
  this->Answer("callChannel", R"({"showAdIcon":true})");
  EXPECT_TRUE(c->activeSelf());
}

// Both kinds read showAdIcon, but a reply acts on spots of the asking kind. One of the two
// questions is still open at the end, so the AdShowIcon spot stays on.
TEST_F(ChannelElementsTest, SpotsOfTheOtherKindAreLeftAlone) {
  GameObject* scripts = Object("Scripts");
  scripts->AddComponent<AdIconScripts>();
  GameObject* icon = Object("Icon");
  icon->AddComponent<AdShowIcon>();
  StartAll();
  Answer("callChannel", R"({"showAdIcon":false})");  // AdIconScripts asked first
  EXPECT_FALSE(scripts->activeSelf());
  EXPECT_TRUE(icon->activeSelf());
}

TEST_F(ChannelElementsTest, TheIconSpotAnnouncesItself) {
  Object("Spot")->AddComponent<AdShowNotBtnView>();
  Frame();
  EXPECT_EQ(TakeSent().back(), (SentMessage{"showIconNavtive", "0_100"}));
}

TEST_F(ChannelElementsTest, TheHomeButtonsFollowTheChannelAndTheAddressIsAlwaysWritten) {
  // The flags and fields do not share names: ysclBtn drives policyButton, moreGames moreButton,
  // showLogout resButton and showMail the object of emailText.
  auto* view = Object("View")->AddComponent<AdShowView>();
  view->policyButton = Object("Policy");
  view->moreButton = Object("More");
  view->resButton = Object("Logout");
  view->emailText = Label("Email");
  StartAll();
  Answer("callChannel", R"({"mail":"help@x","ysclBtn":true,"moreGames":false,"showLogout":true,"showMail":false})");
  EXPECT_TRUE(view->policyButton->activeSelf());
  EXPECT_FALSE(view->moreButton->activeSelf());
  EXPECT_TRUE(view->resButton->activeSelf());
  EXPECT_FALSE(view->emailText->gameObject()->activeSelf());
  EXPECT_EQ(view->emailText->text, "Email:help@x") << "written even while hidden";

  view->OnClickPolicyButton();
  view->OnClickMoreButton();
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"YinSiZhengCe", ""}, {"ADShowMoreExciting", ""}}));
}

TEST_F(ChannelElementsTest, TheAddressLabelIsInThePlayersLanguage) {
  LanguageManager::mLanguage = Language::Chinese;
  auto* view = Object("View")->AddComponent<AdShowView>();
  view->emailText = Label("Email");
  auto* info = Object("Info")->AddComponent<InFoScript>();
  info->email = Label("email");
  StartAll();
  // Two components asked, and a reply serves one question, so the same text is played twice.
  Answer("callChannel", R"({"mail":"m@x","showMail":true})");
  Answer("callChannel", R"({"mail":"m@x","showMail":true})");
  EXPECT_EQ(view->emailText->text, "客服邮箱:m@x");
  EXPECT_EQ(info->email->text, "客服邮箱:m@x");
  LanguageManager::mLanguage = Language::English;
  auto* later = Object("Info2")->AddComponent<InFoScript>();
  later->email = Label("email2");
  StartAll();
  Answer("callChannel", R"({"mail":"m@x"})");
  EXPECT_EQ(later->email->text, "email:m@x") << "the settings screen writes it in lower case";
}

TEST_F(ChannelElementsTest, AViewGoneBeforeTheAnswerIsSkipped) {
  auto* view = Object("View")->AddComponent<AdShowView>();
  // The button is an object of its own and outlives the view, so it can show whether the reply was
  // still applied: false would have switched it off.
  platform::Handle<GameObject> policy = Object("Policy");
  view->policyButton = policy;
  StartAll();
  // The question already went out in StartAll; the frame after Destroy completes the removal
  // before the reply comes.
  platform::Destroy(view->gameObject());
  Frame();
  Answer("callChannel", R"({"ysclBtn":false})");
  EXPECT_TRUE(policy->activeSelf());
}

TEST_F(ChannelElementsTest, TheSettingsScreenFollowsTheChannel) {
  auto* info = Object("Info")->AddComponent<InFoScript>();
  info->SHOWLOG = Object("Logout");
  info->YINSIcl = Object("Policy");
  info->MOREGAME = Object("More");
  info->EMAil = Object("Mail");
  StartAll();
  // The objects start active, so the two false flags are the ones that show a change; showLogout
  // acts on SHOWLOG and showMail on EMAil.
  Answer("callChannel", R"({"showLogout":false,"ysclBtn":true,"moreGames":true,"showMail":false})");
  EXPECT_FALSE(info->SHOWLOG->activeSelf());
  EXPECT_TRUE(info->YINSIcl->activeSelf());
  EXPECT_TRUE(info->MOREGAME->activeSelf());
  EXPECT_FALSE(info->EMAil->activeSelf());
}

TEST_F(ChannelElementsTest, TheSettingsButtonsReachTheHost) {
  auto* info = Object("Info")->AddComponent<InFoScript>();
  info->logoutScreen = Object("LogoutScreen");
  info->exitScreen = Object("ExitScreen");
  // Hidden first so that ShowLogOut has something to open, while exitScreen starts visible and
  // must be closed by the end.
  info->logoutScreen->SetActive(false);
  StartAll();
  Answer("callChannel", "");
  struct Case {
    const char* what;
    void (InFoScript::*call)();
    std::vector<SentMessage> sent;
  };
  const Case cases[] = {
      {"YSCL", &InFoScript::YSCL, {{"YinSiZhengCe", ""}}},
      {"MoreGs", &InFoScript::MoreGs, {{"ADShowMoreExciting", ""}}},
      {"BtnLogout", &InFoScript::BtnLogout, {{"onLogout", ""}}},
      {"YesButtonClicked", &InFoScript::YesButtonClicked, {{"ADShowQuit", ""}}},
      {"ShowLogOut", &InFoScript::ShowLogOut, {{"ADShowNative", "101"}}},
      {"ExitAndLogOff", &InFoScript::ExitAndLogOff, {{"ADShowNative", "106"}}},
  };
  // The order of the rows counts: ShowLogOut opens the logout screen and ExitAndLogOff, the last
  // row, has to close it again.
  for (const auto& c : cases) {
    (info->*c.call)();
    EXPECT_EQ(TakeSent(), c.sent) << c.what;
    if (c.call == &InFoScript::ShowLogOut) {
      EXPECT_TRUE(info->logoutScreen->activeSelf());
    }
  }
  EXPECT_FALSE(info->logoutScreen->activeSelf());
  EXPECT_FALSE(info->exitScreen->activeSelf());
  info->ShowMail(true);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ChannelElementsTest, ShowExitOpensTheGamesScreenOrTheHostsQuit) {
  auto* info = Object("Info")->AddComponent<InFoScript>();
  info->SHOWEX = Object("Exit");
  info->SHOWEX->SetActive(false);
  StartAll();
  // Clears the question asked at start; otherwise it would take the reply meant for ShowExit.
  Answer("callChannel", "");

  // ShowExit(true) opens nothing at once: it asks for the channel information and acts on the
  // reply's showExit. False sends ADShowQuit and leaves the game's screen closed; true opens
  // SHOWEX and sends ADShowNative with 101.
  info->ShowExit(true);
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"onChannelInfo", ""}}));
  Answer("callChannel", R"({"showExit":false})");
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"ADShowQuit", ""}}));
  EXPECT_FALSE(info->SHOWEX->activeSelf());

  info->ShowExit(true);
  TakeSent();
  Answer("callChannel", R"({"showExit":true})");
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"ADShowNative", "101"}}));
  EXPECT_TRUE(info->SHOWEX->activeSelf());
}

}  // namespace
}  // namespace game
