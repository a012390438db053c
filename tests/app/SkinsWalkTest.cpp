// The cosmetic shops as a player walks them, played by input scripts on the
// headless game and read back from scene dumps: the home page's Skins button,
// coins from gift videos, a fortress skin bought at its price and put in
// use, a quill skin unlocked by a watched video, a wear bought with the last
// coins and worn by the hero on the home page.
#include <gtest/gtest.h>

#include <string>

#include "app/WalkSupport.h"

namespace {

using namespace walk;

class SkinsWalkTest : public WalkTest {
 protected:
  SkinsWalkTest() : WalkTest("skins", /*keepOnFailure=*/true) {}

  // Plays `script` (then quits) on a fresh game; dumps go to the test's folder.
  void Play(const std::string& script) {
    WriteScript(dir / "script.txt", script);
    EXPECT_EQ(RunHeadless(dir / "script.txt"), 0);
  }
};

TEST_F(SkinsWalkTest, CoinsFromAVideoBuyAFortressSkinAVideoUnlocksAQuillAndTheHeroWearsTheLastCoins) {
  // The home page: the button to the shops, the hero in no wear.
  Play("at 3 " + Dump("home"));
  const json home = Get("home");
  ASSERT_NE(NodeByTail(home, "MainPanel/Content/Skins"), nullptr);
  EXPECT_TRUE(Shows(home, "Skins"));
  EXPECT_TRUE(ActiveByTail(home, "MainPanel/Content/Hero"));
  for (int k = 0; k < 4; ++k)
    EXPECT_FALSE(ActiveByTail(home, "Hero/Wear" + std::to_string(k))) << "a fresh player wears nothing";

  std::string walk = "at 3 " + TapByTail(home, "MainPanel/Content/Skins") + "wait 1.5\n";
  Play(walk + Dump("fortress"));
  const json fortress = Get("fortress");
  EXPECT_TRUE(Shows(fortress, "Fortress skins"));
  EXPECT_TRUE(Shows(fortress, "In use", "Card0/Used/Caption/Text")) << "the stone wall at first";
  EXPECT_TRUE(Shows(fortress, "1500", "Card1/Price/Text/Text"));
  EXPECT_TRUE(Shows(fortress, "0", "SkinShopPanel/Content/Form/Coins/Count/Text"));
  const std::string pill = TapByTail(fortress, "SkinShopPanel/Content/Form/Coins");
  const std::string buy1 = TapByTail(fortress, "SkinShopPanel/Content/Form/Cards/Card1/Buy");

  // Short of coins, Buy opens the coin gift; its video gives 500, and five
  // of them pay for the sandstone wall and the feather cap.
  Play(walk + buy1 + "wait 1\n" + Dump("short"));
  const json shortOf = Get("short");
  ASSERT_NE(NodeByTail(shortOf, "GetCoinsPanel/Content/Form/Free"), nullptr)
      << "buying short of coins opens the coin gift";
  for (int video = 0; video < 5; ++video)
    walk += pill + "wait 1\n" + TapByTail(shortOf, "GetCoinsPanel/Content/Form/Free") +
            "wait 0.3\nhost callMsg true\nwait 1\n";
  // Buy, then the use button that takes its place.
  walk += buy1 + "wait 0.5\n" + Dump("bought") + buy1 + "wait 0.5\n" + Dump("used") +
          TapByTail(fortress, "SkinShopPanel/Content/Form/TabQuill") + "wait 1.5\n" + Dump("quill");
  Play(walk);
  const json bought = Get("bought");
  EXPECT_TRUE(Shows(bought, "1000", "SkinShopPanel/Content/Form/Coins/Count/Text")) << "2500 less the 1500";
  EXPECT_TRUE(Shows(bought, "Use", "Card1/Use/Caption/Text"));
  EXPECT_FALSE(ActiveByTail(bought, "Card1/Price"));
  const json used = Get("used");
  EXPECT_TRUE(Shows(used, "In use", "Card1/Used/Caption/Text"));
  EXPECT_TRUE(Shows(used, "Use", "Card0/Use/Caption/Text")) << "the stone wall is still owned";
  const json quill = Get("quill");
  EXPECT_TRUE(Shows(quill, "Crossbow skins"));
  EXPECT_EQ(NodeByTail(quill, "Canvas/SkinShopPanel/Content"), nullptr) << "one shop at a time";
  EXPECT_TRUE(Shows(quill, "Unlock", "Card2/Unlock/Caption/Text"));

  // A quill for a watched video: first the confirmation, then the video.
  walk += TapByTail(quill, "UnlockSkinShopPanel/Content/Form/Cards/Card2/Unlock") + "wait 0.5\n" + Dump("confirm");
  Play(walk);
  const json confirm = Get("confirm");
  EXPECT_TRUE(Shows(confirm, "Unlock the skin"));
  walk += TapByTail(confirm, "UnlockForm/Box/Watch") + "wait 0.3\nhost callMsg true\nwait 0.5\n" + Dump("unlocked") +
          TapByTail(quill, "UnlockSkinShopPanel/Content/Form/Cards/Card2/Unlock") + "wait 0.5\n" + Dump("quillUsed") +
          TapByTail(quill, "UnlockSkinShopPanel/Content/Form/TabRole") + "wait 1.5\n" + Dump("role");
  Play(walk);
  const json unlocked = Get("unlocked");
  EXPECT_FALSE(ActiveByTail(unlocked, "UnlockSkinShopPanel/Content/Form/UnlockForm")) << "the confirmation closes";
  EXPECT_TRUE(Shows(unlocked, "Use", "Card2/Unlocked/Caption/Text"));
  EXPECT_TRUE(Shows(Get("quillUsed"), "In use", "Card2/Unlocked/InUse/Caption/Text"));
  const json role = Get("role");
  EXPECT_TRUE(Shows(role, "Soldiers & wear"));
  EXPECT_TRUE(Shows(role, "1000", "ShopPanel/Content/Form/Coins/Count/Text"));

  // The last 1000 coins buy the feather cap; the hero wears it once the shop closes.
  walk += TapByTail(role, "ShopPanel/Content/Form/WearBtn") + "wait 0.5\n" + Dump("wear");
  Play(walk);
  const json wear = Get("wear");
  EXPECT_TRUE(Shows(wear, "1000", "WearForm/Cards/Card3/Price/Text/Text")) << "a wear's price has no X";
  const std::string buy3 = TapByTail(wear, "ShopPanel/Content/Form/WearForm/Cards/Card3/Buy");
  walk += buy3 + "wait 0.5\n" + buy3 + "wait 0.5\n" + Dump("worn") + TapByTail(role, "ShopPanel/Content/Form/Close") +
          "wait 1.5\n" + Dump("back");
  Play(walk);
  const json worn = Get("worn");
  EXPECT_TRUE(Shows(worn, "0", "ShopPanel/Content/Form/Coins/Count/Text"));
  EXPECT_TRUE(Shows(worn, "In use", "WearForm/Cards/Card3/Used/Caption/Text"));
  const json back = Get("back");
  EXPECT_EQ(NodeByTail(back, "Canvas/ShopPanel/Content"), nullptr);
  EXPECT_TRUE(Shows(back, "0", "MainPanel/Content/Coins/Count/Text"));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(ActiveByTail(back, "Hero/Wear" + std::to_string(k)), k == 3) << "wear " << k;
}

}  // namespace
