// The cosmetic items' file: a good file gives every family's items in order,
// every broken rule one message naming the file, the place and the rule, and a
// refused file leaves what was loaded as it was.
#include <gtest/gtest.h>

#include <string>

#include "content/SkinData.h"
#include "progression/Skins.h"

namespace {

using game::SkinFamily;

// Covers all four families: a fortress item takes three wall pictures and a tower, a role item a
// folder, and a quill item has no price. The refusal cases edit this text by exact fragments, so
// rewording it can leave a case with nothing to replace.
constexpr const char* kGood = R"({
  "fortress": [
    {"zh": "石墙", "en": "Stone", "price": 0, "icon": "i/f0", "wall": ["w/a", "w/b", "w/c"], "tower": "t/0"},
    {"zh": "砂岩", "en": "Sand", "price": 300, "icon": "i/f1", "wall": ["s/a", "s/b", "s/c"], "tower": "t/1"}
  ],
  "role": [{"zh": "经典", "en": "Classic", "price": 0, "icon": "i/r0", "soldiers": "sprites/soldiers/"},
           {"zh": "卫队", "en": "Guard", "price": 400, "icon": "i/r1", "soldiers": "sprites/skins/guard/"}],
  "wear": [{"zh": "王冠", "en": "Crown", "price": 500, "icon": "i/w0", "wear": "w/crown"}],
  "quill": [{"zh": "橡木", "en": "Oak", "icon": "i/q0", "crossbow": "c/0", "crossbowShot": "c/0s", "arrow": "a/0"}]
})";

// Replaces only the first occurrence of from, so a fragment has to be specific: "price": 300
// occurs once and so lands on fortress[1]. A missing fragment is reported by the check, and then
// replace throws std::out_of_range because npos lies past the end.
std::string With(const std::string& from, const std::string& to) {
  std::string text = kGood;
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(SkinDataTest, AGoodFileGivesEveryFamilyInIdOrderAndItsPrices) {
  game::SkinSet set;
  std::string error;
  ASSERT_TRUE(game::SkinData::Parse(kGood, "skins.json", set, error)) << error;
  ASSERT_EQ(set.Of(SkinFamily::Fortress).size(), 2u);
  EXPECT_EQ(set.Of(SkinFamily::Fortress)[1].en, "Sand");
  EXPECT_EQ(set.Of(SkinFamily::Fortress)[1].wall[2], "s/c");
  EXPECT_EQ(set.Of(SkinFamily::Fortress)[1].tower, "t/1");
  EXPECT_EQ(set.Of(SkinFamily::Role)[1].soldiers, "sprites/skins/guard/");
  EXPECT_EQ(set.Of(SkinFamily::Wear)[0].wear, "w/crown");
  EXPECT_EQ(set.Of(SkinFamily::Quill)[0].crossbowShot, "c/0s");
  const game::SkinCatalog c = set.Catalog();
  // Prices are indexed by item id, so Sand, the second fortress entry, gives 300 at index 1. Quill
  // has no price key and comes out as 0.
  EXPECT_EQ(c.Of(SkinFamily::Fortress), (std::vector<int>{0, 300}));
  EXPECT_EQ(c.Of(SkinFamily::Role), (std::vector<int>{0, 400}));
  EXPECT_EQ(c.Of(SkinFamily::Wear), (std::vector<int>{500}));
  EXPECT_EQ(c.Of(SkinFamily::Quill), (std::vector<int>{0}));
}

TEST(SkinDataTest, EachBrokenRuleGivesOneMessageAndChangesNothing) {
  // A valid extra item: four of these placed before Crown make five wears, one over the limit, so
  // only the count is wrong.
  const std::string wear = R"({"zh": "帽", "en": "Hat", "price": 1, "icon": "i", "wear": "w"})";
  struct Case {
    std::string text;
    const char* message;
  };
  // The "quills" row leaves quill empty as well as adding a stray key, and the message expected is
  // the one for the key.
  const Case cases[] = {
      {With(R"("price": 300)", R"("price": -5)"),
       "skins.json: fortress[1].price: must be from 0 to 1000000 (it is -5)"},
      {With(R"("tower": "t/1")", R"("tower": "")"), "skins.json: fortress[1].tower: must name a picture"},
      {With(R"(["s/a", "s/b", "s/c"])", R"(["s/a", "s/b"])"),
       "skins.json: fortress[1].wall: must hold 3 items (it holds 2)"},
      {With(R"("sprites/skins/guard/")", R"("sprites/skins/guard")"),
       R"(skins.json: role[1].soldiers: must be a folder ending in "/")"},
      {With(R"("en": "Crown", )", ""), R"(skins.json: wear[0]: "en" is missing)"},
      {With(R"("en": "Crown")", R"("en": "")"), "skins.json: wear[0].en: must not be empty"},
      {With(R"("icon": "i/q0")", R"("icon": "i/q0", "price": 10)"), R"(skins.json: quill[0]: unknown key "price")"},
      {With(R"("wear": [)", "\"wear\": [" + wear + "," + wear + "," + wear + "," + wear + ","),
       "skins.json: wear: must hold from 1 to 4 items (it holds 5)"},
      {With(R"("quill": [)", R"("quill": [], "quills": [)"), R"(skins.json: unknown key "quills")"},
      {With(R"("crossbowShot": "c/0s", )", ""), R"(skins.json: quill[0]: "crossbowShot" is missing)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    game::SkinSet set;
    // Seven is a marker that these texts cannot produce, as their fortress list holds two items.
    // Writing to the set before the whole file is accepted would change it.
    set.families[0].resize(7);
    std::string error;
    EXPECT_FALSE(game::SkinData::Parse(c.text, "skins.json", set, error));
    // Comparing the whole string also catches a second message added to the first.
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(set.families[0].size(), 7u);
  }
}

TEST(SkinDataTest, ARefusedFileKeepsWhatWasLoaded) {
  std::string error;
  ASSERT_TRUE(game::SkinData::LoadFrom(kGood, error)) << error;
  // The price turns from a number into a string, which is refused, so the checks below still read
  // the first load.
  EXPECT_FALSE(game::SkinData::LoadFrom(With(R"("price": 300)", R"("price": "300")"), error));
  EXPECT_EQ(game::Skins::Count(SkinFamily::Fortress), 2);
  EXPECT_EQ(game::SkinData::Loaded().Of(SkinFamily::Fortress)[1].en, "Sand");
  game::SkinData::Forget();
  EXPECT_EQ(game::Skins::Count(SkinFamily::Fortress), 0);
  EXPECT_EQ(game::SkinData::WallPictures()[0], "sprites/fortress/wall_intact") << "the default wall with nothing loaded";
}

}  // namespace
