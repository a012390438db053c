// The shipped battle data: thirty levels on three map pages with a boss at
// the end of each, a roster of enemies that play differently, the soldiers and
// their slots, and clear messages for broken soldier data.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ContentFixture.h"
#include "battle/GameLevelSetup.h"
#include "common/SceneNames.h"
#include "content/BattleScene.h"
#include "content/LevelData.h"
#include "content/SkinData.h"
#include "content/SoldierData.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "progression/Upgrades.h"

namespace {

using content_test::ContentTest;

// A spawn group sends numberWaves rounds of spawmAmountEnemyTogether enemies, so 3 rounds of 2 add
// 6. The sum runs over every group of every wave.
int EnemiesOf(const game::LevelEntry& level) {
  int n = 0;
  for (const game::EnemyWave& w : level.Waves)
    for (const game::EnemySpawn& g : w.enemySpawns) n += g.numberWaves * g.spawmAmountEnemyTogether;
  return n;
}

// The kinds a level can bring, by template.
std::set<const platform::Template*> KindsOf(const game::LevelEntry& level) {
  // Template pointers serve as identity: a kind used in several groups counts once, and the result
  // can be compared with what Templates::Find returns for a path.
  std::set<const platform::Template*> out;
  for (const game::EnemyWave& w : level.Waves)
    for (const game::EnemySpawn& g : w.enemySpawns) out.insert(g.enemy.begin(), g.enemy.end());
  return out;
}

TEST_F(ContentTest, ThirtyLevelsOnThreePagesRiseAndEndEachPageWithItsBoss) {
  Register();
  const game::BattleContent& c = game::LoadedContent();
  // The loop below indexes up to levels[29], so a wrong count has to end the test here.
  ASSERT_EQ(c.levels.levels.size(), 30u);
  ASSERT_NE(game::GameLevelSetup::Instance(), nullptr);
  EXPECT_EQ(game::GameLevelSetup::Instance()->getTotalLevels(), 30);

  std::set<const platform::Template*> bosses;
  // 1000 health is the line between bosses and the rest; the roster test below draws it at the
  // same value. Since this is a set of templates, three entries mean three different bosses.
  for (const game::EnemyKindDef& e : c.kinds.enemies)
    if (e.health >= 1000) bosses.insert(platform::Templates::Find(e.path));
  ASSERT_EQ(bosses.size(), 3u) << "one boss a page";

  std::set<const platform::Template*> seenBosses;
  for (int l = 1; l <= 30; ++l) {
    // Level numbers start at 1 and the list at 0, so level l sits at l - 1.
    const game::LevelEntry& level = c.levels.levels[static_cast<size_t>(l - 1)];
    int bossesHere = 0;
    for (const platform::Template* t : KindsOf(level))
      if (bosses.count(t)) {
        ++bossesHere;
        // The insert reports false if an earlier level already brought this boss. Together with
        // the count below, levels 10, 20 and 30 must each have a boss of their own.
        EXPECT_TRUE(seenBosses.insert(t).second) << "level " << l << " repeats a boss";
      }
    EXPECT_EQ(bossesHere, l % 10 == 0 ? 1 : 0) << "level " << l;
    // Within a page the levels grow; each page starts above the one before.
    if (l % 10 != 1 && l % 10 != 0) {
      // Index l - 2 is the level just before: level 12 is held against level 11. Equal counts
      // pass. A page's first level and its boss level are left out, so a boss may come with fewer
      // enemies around it.
      EXPECT_GE(EnemiesOf(level), EnemiesOf(c.levels.levels[static_cast<size_t>(l - 2)])) << "level " << l;
    }
    if (l > 10 && l % 10 == 1) {
      // Index l - 11 is the first level of the previous page: level 11 is compared with level 1,
      // and level 21 with level 11. Here the count must strictly rise, but it may drop below the
      // levels that closed the previous page.
      EXPECT_GT(EnemiesOf(level), EnemiesOf(c.levels.levels[static_cast<size_t>(l - 11)])) << "level " << l;
    }
  }
  // The first level is gentle: few enemies, and only the basic walker.
  EXPECT_LE(EnemiesOf(c.levels.levels[0]), 20);
  EXPECT_EQ(KindsOf(c.levels.levels[0]).size(), 1u);
}

TEST_F(ContentTest, TheRosterPlaysDifferently) {
  Register();
  const auto& kinds = game::LoadedContent().kinds.enemies;
  ASSERT_GE(kinds.size(), 7u);
  // Each flag turns true once some ordinary kind fits its role, and one kind may fill several
  // roles. The test asks that every role is filled, not that each kind has exactly one.
  bool walker = false, runner = false, brute = false, archer = false, bomber = false, noFreeze = false,
       noPoison = false;
  std::set<float> barHeights;
  for (const game::EnemyKindDef& e : kinds) {
    // Puts the kind's path into any failure below; without it a failed check in the loop would not
    // tell which enemy it was about.
    SCOPED_TRACE(e.path);
    // Every kind is animated, with the clip its corpse waits for, and sounds.
    auto controller = platform::Animator::LoadController(e.animator);
    ASSERT_NE(controller, nullptr);
    bool die = false;
    for (const auto& clip : controller->clips()) die = die || clip.name == "Die";
    EXPECT_TRUE(die);
    EXPECT_FALSE(e.soundHit.empty());
    EXPECT_FALSE(e.soundDie.empty());
    EXPECT_TRUE(e.melee || e.range) << "walks without ever attacking";
    // Gathered before the bosses are skipped, so their bar heights count towards the five distinct
    // ones too.
    barHeights.insert(e.healthBarOffset.y);
    // Bosses must pass the checks above but cannot fill a role; otherwise a melee boss would count
    // as the brute by its health alone.
    if (e.health >= 1000) continue;
    // The limits leave gaps on purpose of the roles staying distinct: a melee kind with speed 1.2
    // and 150 health is neither walker, runner nor brute.
    walker = walker || (e.melee && !e.range && e.walkSpeed < 1 && e.health < 100);
    runner = runner || (e.melee && e.walkSpeed >= 1.5f);
    brute = brute || (e.melee && e.health >= 300);
    // The range part is optional, so it is tested before its bullet and distance are read.
    archer = archer || (e.range && !e.range->bullet.empty() && e.range->checkTargetDistance >= 4);
    bomber = bomber || e.dieBehavior == game::DIEBEHAVIOR::BLOWUP;
    noFreeze = noFreeze || !e.canBeFreeze;
    noPoison = noPoison || !e.canBePoison;
  }
  EXPECT_TRUE(walker && runner && brute && archer && bomber && noFreeze && noPoison);
  EXPECT_GE(barHeights.size(), 5u) << "health bars sit over each kind's own head";
}

TEST_F(ContentTest, SoldiersComeInTwoTypesOnThreeSlotsThatOpenOneAfterTheOther) {
  Register();
  const game::SoldierSet& s = game::LoadedContent().soldiers;
  ASSERT_GE(s.types.size(), 2u);
  for (const game::SoldierTypeDef& t : s.types) EXPECT_FALSE(t.UpgradeSteps.empty()) << t.ID;
  // The checks below read slots 0 to 2 by index, hence the hard stop on any other count.
  ASSERT_EQ(s.slots.size(), 3u);
  // The first slot is open from level 1, so even a new player can hire; the two strict comparisons
  // then rule out slots that open together.
  EXPECT_EQ(s.slots[0].unlockAtLevel, 1);
  EXPECT_LT(s.slots[0].unlockAtLevel, s.slots[1].unlockAtLevel);
  EXPECT_LT(s.slots[1].unlockAtLevel, s.slots[2].unlockAtLevel);
  std::set<std::string> typesInSlots;
  for (const game::SlotDef& slot : s.slots) {
    // Every soldier needs a price at the same index. Prices must strictly rise, so 5, 5 fails,
    // while a slot with a single price has nothing to compare.
    ASSERT_GE(slot.prices.size(), slot.soldiers.size());
    for (size_t k = 1; k < slot.prices.size(); ++k) EXPECT_GT(slot.prices[k], slot.prices[k - 1]) << "stronger costs more";
    // The lookup is used unchecked because the parser refuses a slot that names an unknown
    // soldier, as the next test shows.
    for (const std::string& name : slot.soldiers) typesInSlots.insert(s.Soldier(name)->type);
  }
  EXPECT_EQ(typesInSlots.size(), s.types.size()) << "every type can be hired somewhere";
}

TEST_F(ContentTest, BrokenSoldierDataIsNamedWithItsPlace) {
  Register();  // bullets and templates the soldiers refer to
  const std::string good = R"({
    "types": [{"ID": "archer", "UpgradeSteps": [{"price": 10, "rangeDamageStep": 2}]}],
    "soldiers": [{"name": "A", "type": "archer", "bullet": "Bullets/SoldierArrow"}],
    "slots": [{"position": [0, 0], "soldiers": ["A"], "prices": [5]}]})";
  // The unedited text must parse first, so that each refusal below can only come from the one edit
  // made to it.
  game::SoldierSet set;
  std::string error;
  ASSERT_TRUE(game::SoldierData::Parse(good, "soldiers.json", set, error)) << error;

  struct Case {
    std::string from, to, message;
  };
  // Each row replaces one piece of the good text, and the message gives the place within the file.
  // In the last row the old list moves under "x", which keeps the JSON well formed while adding a
  // key the reader does not know.
  const Case cases[] = {
      {R"("prices": [5])", R"("prices": [])", "slots[0].prices: holds 0 prices for 1 soldiers"},
      {R"("type": "archer")", R"("type": "knight")", "soldiers[0].type: no soldier type has the ID \"knight\""},
      {R"("soldiers": ["A"])", R"("soldiers": ["B"])", "slots[0].soldiers[0]: no soldier is called \"B\""},
      {R"("bullet": "Bullets/SoldierArrow")", R"("bullet": "Bullets/Nope")", "soldiers[0].bullet: \"Bullets/Nope\" is neither"},
      {R"("ID": "archer")", R"("ID": "")", "types[0].ID: must not be empty"},
      {R"("price": 10)", R"("price": -1)", "types[0].UpgradeSteps[0].price: must be from 0 to 1000000 (it is -1)"},
      {R"("position": [0, 0])", R"("position": [0])", "slots[0].position: must be a point [x, y] (it is a list of 1 item)"},
      {R"("name": "A")", R"("name": "A", "speed": 3)", "soldiers[0]: unknown key \"speed\""},
      {R"("slots": [)", R"("slots": 1, "x": [)", "unknown key \"x\""},
  };
  for (const Case& c : cases) {
    std::string text = good;
    const size_t at = text.find(c.from);
    // A piece that no longer occurs in the good text would leave nothing to replace, so the row
    // stops here with the piece named.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    game::SoldierSet untouched;
    // A marker entry put in beforehand: if a refused file cleared or filled the set, the size or
    // the ID checked below would differ.
    untouched.types.push_back({"kept", {}});
    // Emptied for each row, so a message left from the row before cannot satisfy the checks.
    error.clear();
    EXPECT_FALSE(game::SoldierData::Parse(text, "soldiers.json", untouched, error)) << c.to;
    EXPECT_NE(error.find("soldiers.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    ASSERT_EQ(untouched.types.size(), 1u);
    EXPECT_EQ(untouched.types[0].ID, "kept") << "nothing of a bad file is used";
  }
  error.clear();
  // Text that is not JSON at all fails before any field can be looked at, so the message has no
  // place such as slots[0] to give.
  EXPECT_FALSE(game::SoldierData::Parse("{", "soldiers.json", set, error));
  EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

// The enemies' and the soldiers' files list bullets in one format, read by one
// reader: a bullet is accepted or refused alike in both, with the same message.
TEST_F(ContentTest, BothFilesReadTheirBulletsByTheSameRules) {
  Register();  // layers and the effect and weapon templates the bullets name
  const std::string enemies = R"({"bullets": [BULLET], "enemies": [{"path": "Enemies/Test", "layer": "Enemy"}]})";
  // The soldier refers to Bullets/Test, the path of the bullet put in below, so the reference is
  // met within this same text.
  const std::string soldiers = R"({"bullets": [BULLET],
    "types": [{"ID": "archer", "UpgradeSteps": []}],
    "soldiers": [{"name": "A", "type": "archer", "bullet": "Bullets/Test"}],
    "slots": [{"position": [0, 0], "soldiers": ["A"], "prices": [5]}]})";
  // Takes the text by value, so both patterns stay whole for the next case. The search is
  // case-sensitive and passes over the "bullets" key.
  auto with = [](std::string text, const std::string& bullet) {
    text.replace(text.find("BULLET"), 6, bullet);
    return text;
  };
  // The timeToLive of 0.01 sits right on the lower limit, so accepting this bullet also shows that
  // the limit itself is allowed.
  const std::string good =
      R"({"path": "Bullets/Test", "layer": "PlayerBullet", "LayerCollision": ["Enemy"], "Speed": 30, )"
      R"("DestroyEffect": "Effects/HitSpark", "spawnGrenade": "Weapons/SoldierShell", "timeToLive": 0.01})";
  struct Case {
    std::string from, to, message;
  };
  // The first row changes nothing and expects no message: both files must accept the good bullet.
  // The others each break one field.
  const Case cases[] = {
      {"", "", ""},
      {R"("Weapons/SoldierShell")", R"("Weapons/Nothing")",
       R"(bullets[0].spawnGrenade: no template is registered at "Weapons/Nothing")"},
      {R"("Speed": 30)", R"("Speed": 2000)", "bullets[0].Speed: must be from 0 to 1000 (it is 2000)"},
      {R"("timeToLive": 0.01)", R"("timeToLive": 0.001)",
       "bullets[0].timeToLive: must be from 0.01 to 600 (it is 0.001)"},
      {R"("Speed": 30)", R"("size": [0, 1])", "bullets[0].size[0]: must be greater than 0 and at most 100 (it is 0)"},
      {R"(["Enemy"])", "[]", "bullets[0].LayerCollision: must hold at least 1 item (it holds 0)"},
  };
  for (const Case& c : cases) {
    std::string bullet = good;
    if (!c.from.empty()) bullet.replace(bullet.find(c.from), c.from.size(), c.to);
    // Fresh outputs for each case, so nothing read from an earlier bullet can affect this one.
    game::EnemyKinds kinds;
    game::SoldierSet set;
    std::string kindsError, soldiersError;
    const bool kindsOk = game::LevelData::ParseEnemyKinds(with(enemies, bullet), "enemies.json", kinds, kindsError);
    const bool soldiersOk = game::SoldierData::Parse(with(soldiers, bullet), "soldiers.json", set, soldiersError);
    if (c.message.empty()) {
      EXPECT_TRUE(kindsOk) << kindsError;
      EXPECT_TRUE(soldiersOk) << soldiersError;
      continue;
    }
    // The whole message is compared, not just a part as in the test above: apart from the file
    // name, both errors must be the same to the letter.
    EXPECT_EQ(kindsError, "enemies.json: " + c.message);
    EXPECT_EQ(soldiersError, "soldiers.json: " + c.message);
  }
}

TEST_F(ContentTest, ABadShippedFileStopsRegistrationWithOneMessage) {
  std::string error;
  // The first text is well-formed JSON but lists no enemies. The other three are empty objects,
  // yet the error has to name the enemies' file. Register() is not called beforehand, so a
  // registered Playing scene could only come from this refused attempt.
  EXPECT_FALSE(game::RegisterContentFrom(R"({"enemies": []})", "{}", "{}", "{}", error));
  EXPECT_NE(error.find("data/enemies.json"), std::string::npos) << error;
  EXPECT_FALSE(platform::SceneManager::IsRegistered("Playing"));
}

// Two lifetimes are taken apart in turn: ending the engine removes scenes, templates and live
// objects, while the parsed data stays until the game's statics are reset.
TEST_F(ContentTest, RegisteredContentGoesWithItsEngineAndItsDataWithTheGamesReset) {
  Register();
  std::string error;
  ASSERT_TRUE(game::LevelData::LoadAll(error)) << error;
  // The path is copied because it is looked up again once the engine is gone.
  const std::string enemy = game::LoadedContent().kinds.enemies.at(0).path;
  ASSERT_NE(platform::Templates::Find(enemy), nullptr);
  platform::SceneManager::LoadScene(game::Scenes::Playing);
  Frame();
  ASSERT_NE(game::BattleSceneIndex::Instance(), nullptr);

  // Only the engine ends here. The levels must still be readable afterwards, since they do not
  // belong to it.
  engine.reset();
  EXPECT_EQ(game::BattleSceneIndex::Instance(), nullptr);
  EXPECT_FALSE(platform::SceneManager::IsRegistered(game::Scenes::Playing));
  EXPECT_EQ(platform::Templates::Find(enemy), nullptr);
  EXPECT_FALSE(game::LoadedContent().levels.levels.empty()) << "the data read is the game's";

  game::ResetGameStatics();
  EXPECT_TRUE(game::LoadedContent().kinds.enemies.empty());
  EXPECT_TRUE(game::LoadedContent().levels.levels.empty());
  EXPECT_TRUE(game::LevelData::Loaded().levels.empty());
  EXPECT_TRUE(game::SoldierData::Loaded().soldiers.empty());
  EXPECT_FALSE(game::Upgrades::HasEconomy());
  EXPECT_TRUE(game::SkinData::Loaded().Of(game::SkinFamily::Fortress).empty());
  // Checking the names catches a reset that is no longer registered, even for things whose state
  // is not examined above, such as the developer overlay.
  const std::vector<std::string> names = platform::RegisteredResets(platform::ResetScope::Game);
  for (const char* name : {"battle content", "level data", "soldier data", "built-in animators", "skin looks",
                           "developer overlay"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

  // A new engine registers it all again, as every battle of the balance table does.
  Restart(false);
  // The reset has emptied the loaded data, so this call has to bring back both the data and the
  // registrations before the scene can load.
  Register();
  platform::SceneManager::LoadScene(game::Scenes::Playing);
  Frame();
  EXPECT_NE(game::BattleSceneIndex::Instance(), nullptr);
}

}  // namespace
