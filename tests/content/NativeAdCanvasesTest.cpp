// The two native-ad canvases as the scene data builds them, fed through the
// host bridge, their pictures fetched from a real server on 127.0.0.1 that
// also misbehaves: what shows, what is reported, and what never arrives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/NativeAdCanvases.h"
#include "host/ADCanvasIconInfo.h"
#include "host/ADCanvasInfo.h"
#include "host/ClientIdeMessage.h"
#include "platform/core/Scene.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/net/PictureDownloader.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/PictureServer.h"

namespace {

using nlohmann::json;
using platform::Handle;

// Both canvases, the picture server and one downloader live for a whole test. A test feeds an ad
// with Send, lets the pictures settle with AwaitPictures, and then reads the canvases' public
// fields and the messages the scripted host has recorded.
class NativeAdCanvasesTest : public content_test::HostedTest {
 protected:
  void SetUp() override {
    HostedTest::SetUp();
    Register();  // the canvases' documents come with the content
    platform::PictureLimits limits;
    limits.connectTimeoutMs = 1000;
    // The total limit is the smaller of the two, so a server on the same machine that accepts the
    // connection and then stalls runs into this one. It also keeps the stalling case short.
    limits.totalTimeoutMs = 600;
    downloader = engine->AddSystem<platform::PictureDownloader>(limits);
    game::ClientIdeMessage::Create();
    ad = game::BuildNativeAdCanvas();
    icon = game::BuildIconAdCanvas();
    Frame();
    // The frame before this lets the new canvases start up. Whatever was sent meanwhile is
    // dropped, so the message counts in the tests begin at zero.
    host->ClearSent();
  }

  // An ad description as the host sends it.
  json Ad(int creativeType, std::vector<std::string> pictures, int code = 200) {
    // The list holds one ad whose id is ad-7, the text the report checks look for. An empty
    // picture vector still gives an imgUrlList, only with nothing in it. A test that needs other
    // button settings replaces the whole config object.
    return {{"code", code},
            {"adList", json::array({{{"adId", "ad-7"},
                                     {"title", "Castle Builder"},
                                     {"source", "Brick Games"},
                                     {"clickBtnTxt", "Install"},
                                     {"creativeType", creativeType},
                                     {"imgUrlList", pictures}}})},
            {"config", {{"closeBgBtn", false}, {"isTextBtn", false}, {"isTest", false}}}};
  }
  std::string Url(const char* path) { return server.Url(path); }
  void Send(const char* callback, const json& description) {
    // The bridge takes text, so the JSON is dumped first. The frame after it gives the canvas its
    // turn to handle the answer before the test looks.
    host->Answer(callback, description.dump());
    Frame();
  }
  // Frames until every picture asked for has come (or was refused).
  void AwaitPictures() {
    // A refused picture stops waiting too, so passing here does not mean that anything is shown. A
    // canvas the test never used has nothing waiting and holds nobody up.
    EXPECT_TRUE(testing_support::FramesUntil(
        *engine, [&] { return ad->pictures().waiting() == 0 && icon->pictures().waiting() == 0; }));
  }
  // Being active in the hierarchy also asks the parents, so an object under a hidden canvas group
  // counts as off. An empty handle counts as off as well.
  static bool On(const Handle<platform::GameObject>& go) { return go && go->activeInHierarchy(); }
  static bool Shows(const Handle<platform::Image>& slot) {
    // The sprite's name alone proves little, since a slot could keep the name of a sprite already
    // freed. The library is therefore asked whether it still holds it.
    return slot && slot->enabled() && !slot->sprite.empty() && platform::SpriteLibrary::Get().Exists(slot->sprite);
  }

  testing_support::PictureServer server;
  platform::PictureDownloader* downloader = nullptr;
  game::ADCanvasInfo* ad = nullptr;
  game::ADCanvasIconInfo* icon = nullptr;
};

// All cases run through the same canvas one after another, so a group or a text left over from one
// layout would spoil the next case.
TEST_F(NativeAdCanvasesTest, EachCreativeTypeShowsItsLayoutOrNothing) {
  struct Case {
    const char* name;
    json description;
    bool shown;
    // Pointers to members let the table name a field of the canvas without holding the object
    // itself; ad->*c.slot later picks the real one.
    Handle<platform::GameObject> game::ADCanvasInfo::*group;  // null: no picture group
    Handle<platform::Image> game::ADCanvasInfo::*slot;
  };
  const std::string good = Url("/good.png");
  // The big, video and three-picture layouts need an address, and an empty string counts as none.
  // The small layout shows without a picture. An answer whose code is not 200 shows nothing,
  // however good its ad is.
  const std::vector<Case> cases = {
      {"big picture", Ad(2, {good}), true, &game::ADCanvasInfo::AdImageGroup, &game::ADCanvasInfo::AdImage},
      {"big, empty address", Ad(103, {""}), false, nullptr, nullptr},
      {"big, no address", Ad(4, {}), false, nullptr, nullptr},
      {"video slot", Ad(109, {good}), true, &game::ADCanvasInfo::AdVideoGroup, &game::ADCanvasInfo::Advideo},
      {"video, empty address", Ad(6, {""}), false, nullptr, nullptr},
      {"small picture", Ad(7, {good}), true, &game::ADCanvasInfo::AdSmallGroup, &game::ADCanvasInfo::AdSmallImage},
      {"small, no picture", Ad(107, {}), true, &game::ADCanvasInfo::AdSmallGroup, nullptr},
      {"three, none", Ad(8, {}), false, nullptr, nullptr},
      {"text only", Ad(5, {good}), true, nullptr, nullptr},
      {"unknown type", Ad(42, {good}), true, nullptr, nullptr},
      {"code not 200", Ad(2, {good}, 500), false, nullptr, nullptr},
      {"no ad in the list", {{"code", 200}, {"adList", json::array()}}, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Send("callNaviteData", c.description);
    AwaitPictures();
    EXPECT_EQ(On(ad->NativeAd), c.shown);
    // Exactly one report is wanted for a shown ad, so a second one, for instance when the picture
    // arrives, would fail here.
    EXPECT_EQ(host->Count("reportAdShow"), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(host->Last("reportAdShow")->text, "ad-7");
    }
    // All four groups are compared, not just the expected one. Where the case names no group, the
    // comparison is false for each of them, so all four must be off, as for the text-only ad.
    for (auto g : {&game::ADCanvasInfo::AdImageGroup, &game::ADCanvasInfo::AdVideoGroup,
                   &game::ADCanvasInfo::AdSmallGroup, &game::ADCanvasInfo::AdThreeGroup})
      EXPECT_EQ((ad->*g)->activeSelf(), c.shown && g == c.group);
    // The small layout without a picture has a group but no slot, so its picture is not looked at.
    if (c.slot) {
      EXPECT_TRUE(Shows(ad->*c.slot));
    }
    if (c.shown) {
      EXPECT_EQ(ad->AdTitle->text, "Castle Builder");
      EXPECT_EQ(ad->AdSourceText->text, "Brick Games");
      EXPECT_EQ(ad->AdBtnText->text, "Install");
    }
    // Closing puts the canvas back to hidden, and clearing the record lets the next case count
    // from zero.
    ad->onCallNativeClose();
    host->ClearSent();
  }
  EXPECT_EQ(host->Count("reportAdclose"), 0u) << "the host's close reports nothing";
}

TEST_F(NativeAdCanvasesTest, ThreePictureLayoutTakesAtMostThree) {
  // The four addresses tell the slots apart: two good pictures, then one that is refused, then a
  // good one that is beyond the limit of three.
  Send("callNaviteData", Ad(8, {Url("/good.png"), Url("/good.jpg"), Url("/huge.png"), Url("/good.png")}));
  AwaitPictures();
  EXPECT_TRUE(On(ad->AdThreeGroup));
  // The size is asserted because the lines below index the slots directly.
  ASSERT_EQ(ad->AdThreeImages.size(), 3u);
  EXPECT_TRUE(Shows(ad->AdThreeGroup->GetComponent<platform::Image>())) << "the group's own picture: the first";
  EXPECT_TRUE(Shows(ad->AdThreeImages[0]));
  EXPECT_TRUE(Shows(ad->AdThreeImages[1]));
  EXPECT_FALSE(Shows(ad->AdThreeImages[2])) << "the huge picture is refused";
  // Three addresses make four loads, because the first is used twice: once for the group's own
  // picture and once for slot 0. Slots 1 and 2 add one each, 2 + 1 + 1 = 4.
  EXPECT_EQ(ad->imageLoads(), 4) << "the fourth address is not fetched";
  // Of the four loads the huge one fails, which leaves the group's picture, slot 0 and slot 1.
  EXPECT_EQ(ad->pictures().shown(), 3u);
  EXPECT_EQ(host->Count("reportAdShow"), 1u);
}

// A bad server leaves the slot empty; the ad still shows and is reported once.
TEST_F(NativeAdCanvasesTest, HostilePictureServersLeaveTheSlotEmpty) {
  for (const char* path : {"/missing", "/loop", "/big", "/big-unsized", "/stall", "/text", "/huge.png", "/cut.png"}) {
    SCOPED_TRACE(path);
    // The log is counted per path, so the lines of the previous path must go first.
    platform::Log::ClearLines();
    Send("callNaviteData", Ad(2, {Url(path)}));
    AwaitPictures();
    EXPECT_TRUE(On(ad->NativeAd));
    EXPECT_TRUE(On(ad->AdImageGroup));
    EXPECT_FALSE(Shows(ad->AdImage));
    // Shows would also be false for a disabled image, so the empty name is checked by itself.
    EXPECT_EQ(ad->AdImage->sprite, "");
    EXPECT_EQ(host->Count("reportAdShow"), 1u);
    EXPECT_EQ(platform::Log::Count("refused"), 1u);
    EXPECT_EQ(platform::Log::Count("-----------------"), 1u);
    ad->onCallNativeClose();
    host->ClearSent();
  }
}

TEST_F(NativeAdCanvasesTest, PicturesOfAnEarlierAdNeverArriveAndCloseFreesThem) {
  // A newer ad before the first one's picture came: the first is cancelled.
  Send("callNaviteData", Ad(2, {Url("/good.png")}));
  // This ad has no picture of its own, so any sprite that turned up later could only belong to the
  // first ad.
  Send("callNaviteData", Ad(5, {}));
  EXPECT_EQ(downloader->pending(), 0u);
  // The condition never holds, so frames run for the full 0.3 seconds and a late picture would
  // have time to land.
  testing_support::FramesUntil(*engine, [] { return false; }, 0.3);
  EXPECT_EQ(ad->AdImage->sprite, "");
  EXPECT_EQ(ad->pictures().shown(), 0u);

  // A shown picture goes with the close: its sprite (and texture) is freed.
  Send("callNaviteData", Ad(2, {Url("/good.png")}));
  AwaitPictures();
  ASSERT_TRUE(Shows(ad->AdImage));
  // The name is copied before the close, because the close empties the slot and the library must
  // still be asked about that sprite.
  const std::string sprite = ad->AdImage->sprite;
  ad->onNativeClose();
  EXPECT_FALSE(On(ad->NativeAd));
  EXPECT_EQ(ad->AdImage->sprite, "");
  platform::Log::ClearLines();
  EXPECT_FALSE(platform::SpriteLibrary::Get().Exists(sprite));
}

TEST_F(NativeAdCanvasesTest, ACanvasDestroyedWithPicturesOnTheirWayIsLeftAlone) {
  Send("callNaviteData", Ad(8, {Url("/good.png"), Url("/good.jpg"), Url("/good.png")}));
  // The creative type is 0 here; the icon type 2 is what makes it a mini ad. Both canvases now
  // have loads under way.
  json mini = Ad(0, {Url("/good.png")});
  mini["icon"] = {{"type", 2}};
  Send("callIconNaviteData", mini);
  platform::Destroy(ad->gameObject());
  platform::Destroy(icon->gameObject());
  // Once this frame has run, the fixture's plain pointers to the two canvases must not be used
  // again. The checks below ask only the downloader and the scene.
  Frame();
  EXPECT_EQ(downloader->pending(), 0u);
  testing_support::FramesUntil(*engine, [] { return false; }, 0.3);  // what was on its way is dropped
  EXPECT_EQ(platform::FindObjectOfType<game::ADCanvasInfo>(), nullptr);
}

TEST_F(NativeAdCanvasesTest, ButtonsReportAsTheConfigurationSays) {
  json d = Ad(2, {Url("/good.png")});
  d["config"] = {{"closeBgBtn", true}, {"isTextBtn", false}, {"isTest", true}, {"closeBtnWidth", 120},
                 {"closeBtnHeight", 60}, {"closePosX", 30}, {"closePosY", 40}};
  Send("callNaviteData", d);
  auto press = [](const Handle<platform::GameObject>& go) {
    go->GetComponent<platform::Button>()->Press();
  };
  auto* area = platform::RectTransform::Of(ad->AdCloseBtn.get());
  EXPECT_EQ(area->sizeDelta(), platform::Vector2(120, 60));
  // The host counts y downwards from the top, so closePosY 40 becomes -40, while closePosX 30
  // stays as it is.
  EXPECT_EQ(area->anchoredPosition(), platform::Vector2(30, -40));
  EXPECT_EQ(ad->AdCloseBtn->GetComponent<platform::Image>()->color.a, 1.0f) << "visible in test mode";

  press(ad->AdCloseBtn);  // closeBgBtn: the close area counts as a click
  press(ad->AdTextGroup);  // isTextBtn off: nothing
  press(ad->AdImageGroup);
  press(ad->AdBtn);
  // Four presses give two clicks and one download. The close area accounts for one click and the
  // text for nothing, so the picture and the button share the other click and the download.
  EXPECT_EQ(host->Count("reportAdClick"), 2u);
  EXPECT_EQ(host->Count("startDownload"), 1u);
  EXPECT_EQ(host->Last("startDownload")->text, "ad-7");

  // The new settings leave out isTest and the sizes. A missing isTest counts as off, which the
  // alpha of 0 below shows.
  d["config"] = {{"closeBgBtn", false}, {"isTextBtn", true}};
  Send("callNaviteData", d);
  host->ClearSent();
  EXPECT_EQ(ad->AdCloseBtn->GetComponent<platform::Image>()->color.a, 0.0f);
  press(ad->AdCloseBtn);
  EXPECT_EQ(host->Count("reportAdClick"), 0u);
  press(ad->AdTextGroup);
  EXPECT_EQ(host->Count("reportAdClick"), 1u);

  press(ad->AdCloseIcon);
  EXPECT_FALSE(On(ad->NativeAd));
  EXPECT_EQ(host->Count("reportAdclose"), 1u);
  EXPECT_EQ(host->Last("reportAdclose")->text, "ad-7");
}

// The ad on show replaced by a failed answer or by an ad that cannot be shown
// (a picture layout with no address): the old frame goes from the screen and
// its buttons report nothing more for the old ad; on both canvases.
TEST_F(NativeAdCanvasesTest, AnAdReplacedByNothingShowableLeavesNoFrameAndNoReports) {
  json iconAd = Ad(7, {Url("/good.png")});
  iconAd["icon"] = {{"type", 1}};
  // A failed answer carries no adList at all, so the canvas has to cope without one.
  const json failed = {{"code", 500}};
  for (const json& next : {failed, Ad(2, {""})}) {
    Send("callNaviteData", Ad(2, {Url("/good.png")}));
    Send("callIconNaviteData", iconAd);
    // Both ads must really be on show first, or finding them hidden afterwards would prove
    // nothing.
    ASSERT_TRUE(On(ad->NativeAd) && On(icon->Icon_NativeGroup));
    Send("callNaviteData", next);
    Send("callIconNaviteData", next);
    EXPECT_FALSE(On(ad->NativeAd)) << next.dump();
    EXPECT_FALSE(On(icon->Icon_NativeGroup)) << next.dump();
    host->ClearSent();
    // The handlers are called directly, because a late press could still reach them after the
    // frame has been hidden.
    ad->clickNativeBtn();
    ad->onNativeDownload();
    icon->clickNativeBtn();
    icon->onNativeDownload();
    EXPECT_EQ(host->sent().size(), 0u) << "no report for the ad that has gone: " << next.dump();
  }
}

TEST_F(NativeAdCanvasesTest, TheIconCanvasShowsAMiniAdOrASmallNativeAdAtItsEdge) {
  json mini = Ad(2, {Url("/good.jpg")});
  mini["adList"][0]["icon"] = "";  // no icon picture: the first of the list instead
  mini["icon"] = {{"type", 2}, {"horizontal", "right"}, {"vertical", "top"}, {"horizontal_num", 10},
                  {"vertical_num", 20}};
  Send("callIconNaviteData", mini);
  AwaitPictures();
  EXPECT_TRUE(On(icon->Icon_miniAD));
  EXPECT_FALSE(On(icon->Icon_NativeAd));
  EXPECT_TRUE(Shows(icon->Icon_miniAdImage));
  auto* rect = platform::RectTransform::Of(icon->Icon_miniAD.get());
  const platform::Vector2 size = rect->size();
  EXPECT_EQ(rect->anchorMin(), platform::Vector2(1, 1));
  EXPECT_EQ(rect->anchorMax(), platform::Vector2(1, 1));
  // The offset from the corner is half the size plus the margin, negative because it points
  // inwards. A box of 100 by 100 with margins 10 and 20 would sit at (-60, -70).
  EXPECT_EQ(rect->anchoredPosition(), platform::Vector2(-(size.x / 2 + 10), -(size.y / 2 + 20)));
  // The icon canvas reports under names of its own, so the full ad's count must stay at zero.
  EXPECT_EQ(host->Count("icon_reportAdShow"), 1u);
  EXPECT_EQ(host->Count("reportAdShow"), 0u);

  host->Answer("IconSetActive", "false");
  Frame();
  EXPECT_FALSE(On(icon->Icon_NativeGroup));
  // No new ad is sent in between: the group comes back with what it already held.
  host->Answer("IconSetActive", "true");
  Frame();
  EXPECT_TRUE(On(icon->Icon_NativeGroup));

  json small = Ad(7, {Url("/good.png")});
  small["icon"] = {{"type", 1}, {"horizontal", "left"}, {"vertical", "bottom"}};
  // The same canvas turns from a mini ad to a small native ad without a close, so the first layout
  // has to be cleared by the new ad itself.
  Send("callIconNaviteData", small);
  AwaitPictures();
  EXPECT_FALSE(On(icon->Icon_miniAD));
  EXPECT_TRUE(On(icon->Icon_NativeAd));
  EXPECT_TRUE(Shows(icon->Icon_AdSmallImage));
  EXPECT_FALSE(Shows(icon->Icon_miniAdImage)) << "the mini ad's picture went with the reset";
  EXPECT_EQ(icon->Icon_AdTitle->text, "Castle Builder");

  icon->Icon_AdCloseIcon->GetComponent<platform::Button>()->Press();
  EXPECT_FALSE(On(icon->Icon_NativeGroup));
  EXPECT_EQ(host->Count("icon_reportAdclose"), 1u);
  EXPECT_EQ(host->Last("icon_reportAdclose")->text, "ad-7");
}

TEST_F(NativeAdCanvasesTest, TheFullAdIsLaidOutLikeTheStartUpScreens) {
  auto* scaler = ad->GetComponent<platform::CanvasScaler>();
  EXPECT_EQ(scaler->referenceResolution, platform::Vector2(1024, 576));
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
  // The screen is turned before the second canvas is built, and the checks move to that canvas.
  // Both the reference size and the match value swap with the shape.
  platform::Screen::SetSize(720, 1280);
  game::ADCanvasInfo* portrait = game::BuildNativeAdCanvas();
  Frame();
  scaler = portrait->GetComponent<platform::CanvasScaler>();
  EXPECT_EQ(scaler->referenceResolution, platform::Vector2(576, 1024));
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

}  // namespace
