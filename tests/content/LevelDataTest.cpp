// The designers' battle data: the shipped files load and play, and every rule
// a file can break is reported in one message naming the file, the place and
// the rule, with nothing of the file used.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "battle/BattleFixture.h"
#include "battle/GameLevelSetup.h"
#include "battle/LevelEnemyManager.h"
#include "content/LevelData.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/GiveCoinWhenDie.h"
#include "enemies/SimpleProjectile.h"
#include "platform/core/Assets.h"
#include "progression/GlobalValue.h"

namespace {

using game::LevelData;
using Json = nlohmann::json;

// A small copy of the data files in the shipped format (the shipped ones are
// checked with the whole battle content in BattleContentTest).
std::filesystem::path SampleAssets() { return std::filesystem::path(__FILE__).parent_path(); }

class LevelDataTest : public battle_test::BattleTest {
 protected:
  // The base fixture is set up first. The two kinds named by Levels() are then registered, because
  // the level parser refuses an enemy without a template. Their builders are empty: the levels
  // made by Levels() are parsed here but never played.
  void SetUp() override {
    BattleTest::SetUp();
    platform::Templates::Register("Enemies/Grunt", [](platform::GameObject&) {});
    platform::Templates::Register("Enemies/Brute", [](platform::GameObject&) {});
  }
  // A valid level file: two levels, four spawn points.
  static Json Levels() {
    // Each call parses a new document, so a test can edit its copy freely. What is left out counts
    // too: level 2 omits "wait" in its first wave and "numberWaves" in its group, which lets the
    // defaults be checked, and its second wave has no groups at all.
    return Json::parse(R"({
      "spawnPoints": [[-3, 9], [-1, 9], [1, 9], [3, 9]],
      "levels": [
        {"level": 1, "Waves": [{"wait": 3, "enemySpawns": [
          {"delayOnBegin": 1, "enemy": ["Enemies/Grunt"], "numberWaves": 5, "spawmAmountEnemyTogether": 1,
           "waveRate": 1}]}]},
        {"level": 2, "Waves": [{"enemySpawns": [
          {"enemy": ["Enemies/Grunt", "Enemies/Brute"], "spawmAmountEnemyTogether": 2}]}, {"wait": 2}]}
      ]})");
  }
  static Json Kinds() {
    // The optional sections decide what a kind is made of: Spear has "melee" and "coin", Thrower
    // has "range". Thrower's bullet is defined in the same file, so that reference can be resolved
    // without a template registered beforehand.
    return Json::parse(R"({
      "bullets": [{"path": "Bullets/Dart", "layer": "EnemyBullet", "LayerCollision": ["Fortress"], "Damage": 12}],
      "enemies": [
        {"path": "Enemies/Spear", "layer": "Enemy", "walkSpeed": 1.5, "health": 80,
         "melee": {"targetLayer": ["Fortress"], "dealDamage": 25}, "coin": {"chanceSpawnCoin": 1}},
        {"path": "Enemies/Thrower", "layer": "Enemy", "dieBehavior": "BLOWUP", "canBePoison": false,
         "range": {"targetAsLayer": ["Fortress"], "bullet": "Bullets/Dart", "shootingPoint": [0, -0.7]}}
      ]})");
  }
};

TEST_F(LevelDataTest, TheSampleFilesLoadAndRegisterEveryKind) {
  // Points the loader at the sample data beside this source file. The last argument lets setenv
  // replace a value that is already set.
  setenv("FD_ASSETS", SampleAssets().c_str(), 1);
  std::string error;
  ASSERT_TRUE(LevelData::LoadAll(error)) << error;
  for (const char* path : {"Bullets/EnemyArrow", "Enemies/Walker", "Enemies/Archer", "Enemies/Bomber"})
    EXPECT_NE(platform::Templates::Find(path), nullptr) << path;
  game::GameLevelSetup* setup = game::GameLevelSetup::Instance();
  ASSERT_NE(setup, nullptr);
  EXPECT_GE(setup->getTotalLevels(), 3);
  // The list counts from 0 and levels from 1, so entry 0 must be level 1 in an object named "Level
  // 1".
  for (int i = 0; i < setup->getTotalLevels(); ++i) {
    EXPECT_EQ(setup->levelWaves[static_cast<size_t>(i)]->level, i + 1);
    EXPECT_EQ(setup->levelWaves[static_cast<size_t>(i)]->gameObject()->name, "Level " + std::to_string(i + 1));
  }
  EXPECT_FALSE(LevelData::Loaded().spawnPoints.empty());
}

TEST_F(LevelDataTest, ALoadedLevelPlaysToItsVictory) {
  setenv("FD_ASSETS", SampleAssets().c_str(), 1);
  std::string error;
  ASSERT_TRUE(LevelData::LoadAll(error)) << error;
  // Chooses the level before the battle starts, so that StartGame() brings out the waves of level
  // 1.
  game::GlobalValue::levelPlaying = 1;
  gm->State(game::GameState::Menu);
  auto* spawner = platform::GameObject::Create("Spawner")->AddComponent<game::LevelEnemyManager>();
  // The points come from the loaded file and have to be on the spawner before any enemy is brought
  // out.
  LevelData::PlaceSpawnPoints(*spawner, LevelData::Loaded().spawnPoints);
  Frame();
  gm->StartGame();
  const int total = spawner->totalEnemy;
  // Without this check a level that spawned nobody would pass the loop below without testing
  // anything.
  ASSERT_GT(total, 0);
  // The run has to be long enough for the last group of level 1 to come out. If the sample level
  // is made longer, this number must grow, or the next check stops the test.
  Run(60);
  ASSERT_EQ(spawner->currentSpawn, total);
  for (auto& e : spawner->listEnemySpawned) {
    auto* enemy = e->GetComponent<game::SmartEnemyGrounded>();
    ASSERT_NE(enemy, nullptr);
    // Enemies walk down the screen, so a y below 9 shows that they have moved.
    EXPECT_LT(e->transform()->position().y, 9) << "it walked towards the fortress";
    // The damage is meant to be far above the health of the sample kinds, so that one hit kills. A
    // survivor would hold back the victory checked below.
    enemy->TakeDamage(10000, {}, {}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NORMAL);
  }
  Run(3);
  EXPECT_EQ(gm->State(), game::GameState::Success);
}

TEST_F(LevelDataTest, KindsBuildTheirEnemiesAndBullets) {
  game::EnemyKinds kinds;
  std::string error;
  // Parsing only fills the record; the templates exist after RegisterEnemyKinds(), so the two
  // steps must come in this order before anything is instantiated.
  ASSERT_TRUE(LevelData::ParseEnemyKinds(Kinds().dump(), "kinds.json", kinds, error)) << error;
  LevelData::RegisterEnemyKinds(kinds);
  platform::GameObject* spear = platform::Instantiate(platform::Templates::Find("Enemies/Spear"));
  auto* e = spear->GetComponent<game::SmartEnemyGrounded>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(spear->layer, battle_test::kEnemyLayer);
  EXPECT_EQ(e->health, 80);
  EXPECT_FLOAT_EQ(e->walkSpeed, 1.5f);
  // The file names no effects for Spear, so these three come from the defaults of a kind.
  EXPECT_TRUE(e->freezeFX && e->poisonFX && e->lightningFX);
  EXPECT_FLOAT_EQ(spear->GetComponent<game::EnemyMeleeAttack>()->dealDamage, 25);
  // The file lists layer names, and the component holds them as a mask. The "layer" of the object
  // itself is a single layer number.
  EXPECT_EQ(spear->GetComponent<game::EnemyMeleeAttack>()->targetLayer, battle_test::kFortressMask);
  EXPECT_FLOAT_EQ(spear->GetComponent<game::GiveCoinWhenDie>()->chanceSpawnCoin, 1);

  // Placed away from the origin to tell a local offset from a world position: the shooting point
  // [0, -0.7] must end up at (2, 3 - 0.7, 0), which is (2, 2.3, 0).
  platform::GameObject* thrower = platform::Instantiate(platform::Templates::Find("Enemies/Thrower"), {2, 3, 0});
  auto* t = thrower->GetComponent<game::SmartEnemyGrounded>();
  EXPECT_EQ(t->dieBehavior, game::DIEBEHAVIOR::BLOWUP);
  EXPECT_FALSE(t->canBePoison);
  auto* range = thrower->GetComponent<game::EnemyRangeAttack>();
  ASSERT_NE(range, nullptr);
  // The bullet named in the file must be the registered template itself, not another object built
  // alike.
  EXPECT_EQ(range->bullet, platform::Templates::Find("Bullets/Dart"));
  EXPECT_EQ(range->shootingPoint->position(), (platform::Vector3{2, 2.3f, 0}));
  platform::GameObject* dart = platform::Instantiate(range->bullet);
  EXPECT_EQ(dart->GetComponent<game::SimpleProjectile>()->Damage, 12);
  EXPECT_EQ(dart->layer, battle_test::kBulletLayer);
  // Entry 1 is Thrower; the one template it needs in the pool is its bullet.
  EXPECT_EQ(game::PooledTemplatesOf(kinds.enemies[1]), (std::vector<std::string>{"Bullets/Dart"}));
}

struct BadCase {
  const char* name;
  // A std::function rather than a plain function pointer, because many of the edits capture the
  // helper that finds the group or the enemy.
  std::function<void(Json&)> edit;  // applied to a valid file
  const char* message;              // the whole message after the file name, or a part of it
};

TEST_F(LevelDataTest, EveryBrokenLevelRuleIsNamedWithItsPlace) {
  // The explicit return type matters: without it the lambda would return a copy, and the edits
  // would never reach the document.
  auto group = [](Json& j) -> Json& { return j["levels"][0]["Waves"][0]["enemySpawns"][0]; };
  // The limits by example: 5 enemies together exceed the 4 spawn points; 20000 passes of 1 enemy
  // exceed 10000 per level; 5000000000 does not fit in an int and must be refused before it is
  // narrowed. A place is given with indexes from 0, while the level numbers in the messages start
  // at 1.
  const BadCase cases[] = {
      {"malformed", [](Json&) {}, "not valid JSON"},
      {"not an object", [](Json& j) { j = Json::array(); }, "must be an object"},
      {"unknown key", [](Json& j) { j["level"] = 1; }, "unknown key \"level\""},
      {"no spawn points", [](Json& j) { j.erase("spawnPoints"); }, "\"spawnPoints\" is missing"},
      {"empty spawn points", [](Json& j) { j["spawnPoints"] = Json::array(); }, "must hold at least one point"},
      {"bad point", [](Json& j) { j["spawnPoints"][1] = {1}; }, "spawnPoints[1]: must be a point [x, y] (it is a list of 1 item)"},
      {"no levels", [](Json& j) { j["levels"] = Json::array(); }, "levels: must hold at least one level"},
      {"no wave list", [](Json& j) { j["levels"][1].erase("Waves"); }, "levels[1]: \"Waves\" is missing"},
      {"gap", [](Json& j) { j["levels"][1]["level"] = 3; },
       "levels[1].level: is 3 but level 2 was expected: every level from 1 up needs exactly one entry, in order"},
      {"duplicate", [](Json& j) { j["levels"][1]["level"] = 1; }, "is 1 but level 2 was expected"},
      {"crowded pass", [&](Json& j) { group(j)["spawmAmountEnemyTogether"] = 5; },
       "levels[0].Waves[0].enemySpawns[0].spawmAmountEnemyTogether: 5 enemies per pass but the battlefield has "
       "only 4 spawn points"},
      {"no enemy kinds", [&](Json& j) { group(j)["enemy"] = Json::array(); },
       "levels[0].Waves[0].enemySpawns[0].enemy: must name at least one enemy kind"},
      {"no enemy list", [&](Json& j) { group(j).erase("enemy"); }, "levels[0].Waves[0].enemySpawns[0]: \"enemy\" is missing"},
      {"unknown kind", [&](Json& j) { group(j)["enemy"][0] = "Enemies/Nobody"; },
       "levels[0].Waves[0].enemySpawns[0].enemy[0]: unknown enemy kind \"Enemies/Nobody\""},
      {"negative wait", [](Json& j) { j["levels"][0]["Waves"][0]["wait"] = -1; },
       "levels[0].Waves[0].wait: must not be negative (it is -1)"},
      {"negative delay", [&](Json& j) { group(j)["delayOnBegin"] = -0.5; }, "enemySpawns[0].delayOnBegin: must not be negative (it is -0.5)"},
      {"negative passes", [&](Json& j) { group(j)["numberWaves"] = -2; }, "enemySpawns[0].numberWaves: must not be negative (it is -2)"},
      {"negative together", [&](Json& j) { group(j)["spawmAmountEnemyTogether"] = -1; },
       "enemySpawns[0].spawmAmountEnemyTogether: must not be negative (it is -1)"},
      {"negative rate", [&](Json& j) { group(j)["waveRate"] = -1; }, "enemySpawns[0].waveRate: must not be negative (it is -1)"},
      {"fractional count", [&](Json& j) { group(j)["numberWaves"] = 2.5; }, "enemySpawns[0].numberWaves: must be a whole number (it is 2.5)"},
      {"text for a number", [](Json& j) { j["levels"][0]["Waves"][0]["wait"] = "3"; }, "Waves[0].wait: must be a number (it is \"3\")"},
      {"misspelt key", [&](Json& j) { group(j)["numberWave"] = 3; },
       "levels[0].Waves[0].enemySpawns[0]: unknown key \"numberWave\""},
      {"second level's group", [](Json& j) { j["levels"][1]["Waves"][0]["enemySpawns"][0]["waveRate"] = -3; },
       "levels[1].Waves[0].enemySpawns[0].waveRate: must not be negative (it is -3)"},
      {"endless level", [&](Json& j) { group(j)["numberWaves"] = 20000; }, "levels[0].Waves[0].enemySpawns[0]: level 1 would spawn more than 10000 enemies"},
      {"huge count", [&](Json& j) { group(j)["numberWaves"] = 5000000000LL; }, "numberWaves: is too large (it is 5000000000; the most is 2147483647)"},
  };
  for (const BadCase& c : cases) {
    Json j = Levels();
    c.edit(j);
    // A Json value cannot hold broken syntax, so the malformed case is made from text: the first
    // 40 characters leave the brackets unclosed.
    const std::string text = std::string(c.name) == "malformed" ? j.dump().substr(0, 40) : j.dump();
    game::LevelSet out;
    // One marker point against the four in the file: if the parser wrote its points before finding
    // the fault, the size would no longer be 1.
    out.spawnPoints = {{7, 7}};
    std::string error;
    EXPECT_FALSE(LevelData::ParseLevels(text, "levels-test.json", out, error)) << c.name;
    // rfind with position 0 tests for a beginning: the file name must open the message, not merely
    // occur in it.
    EXPECT_EQ(error.rfind("levels-test.json: ", 0), 0u) << c.name << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(out.spawnPoints.size(), 1u) << "nothing of a bad file is used";
  }
  // The unedited file must be accepted; otherwise the refusals above could come from a fault in
  // Levels() instead of the edits.
  game::LevelSet good;
  std::string error;
  ASSERT_TRUE(LevelData::ParseLevels(Levels().dump(), "levels-test.json", good, error)) << error;
  ASSERT_EQ(good.levels.size(), 2u);
  const game::EnemyWave& second = good.levels[1].Waves[0];
  // Level 2 gives neither value, so 3 and 5 are filled in by the records.
  EXPECT_EQ(second.wait, 3) << "defaults of the records";
  EXPECT_EQ(second.enemySpawns[0].numberWaves, 5);
  EXPECT_EQ(second.enemySpawns[0].enemy.size(), 2u);
  // A wave without "enemySpawns" is a valid pause, whereas a level without "Waves" or a group
  // without "enemy" is refused.
  EXPECT_TRUE(good.levels[1].Waves[1].enemySpawns.empty());
}

TEST_F(LevelDataTest, EveryBrokenKindRuleIsNamedWithItsPlace) {
  auto spear = [](Json& j) -> Json& { return j["enemies"][0]; };
  // Two cases test a given value against a default: Spear sets no "coinGiveMin" and no
  // "soundAggressiveDelayMin", yet a maximum of 5 or 1 is refused. The order rules therefore apply
  // after the defaults are filled in. A bullet may come from this file or from the registered
  // templates, so "Bullets/Rock" has to be absent from both.
  const BadCase cases[] = {
      {"no enemies", [](Json& j) { j.erase("enemies"); }, "\"enemies\" is missing"},
      {"no path", [&](Json& j) { spear(j).erase("path"); }, "enemies[0]: \"path\" is missing"},
      {"twice", [](Json& j) { j["enemies"][1]["path"] = "Enemies/Spear"; },
       "enemies[1].path: \"Enemies/Spear\" is defined twice"},
      {"unknown layer", [&](Json& j) { spear(j)["layer"] = "Enemies"; },
       "enemies[0].layer: there is no collision layer called \"Enemies\""},
      {"no target layer", [&](Json& j) { spear(j)["melee"].erase("targetLayer"); },
       "enemies[0].melee: \"targetLayer\" is missing"},
      {"unknown bullet", [](Json& j) { j["enemies"][1]["range"]["bullet"] = "Bullets/Rock"; },
       "enemies[1].range.bullet: \"Bullets/Rock\" is neither a bullet of this file nor a registered template"},
      {"coin bounds", [&](Json& j) { spear(j)["coin"]["coinGiveMax"] = 5; },
       "enemies[0].coin.coinGiveMax: must be greater than \"coinGiveMin\""},
      {"unknown effect", [&](Json& j) { spear(j)["hitFX"] = "Effects/Nothing"; },
       "enemies[0].hitFX: no template is registered at \"Effects/Nothing\""},
      {"die behaviour", [&](Json& j) { spear(j)["dieBehavior"] = "EXPLODE"; }, "must be \"NORMAL\", \"DESTROY\" or"},
      {"loud", [&](Json& j) { spear(j)["soundHitVol"] = 2; }, "enemies[0].soundHitVol: must be from 0 to 1 (it is 2)"},
      {"backwards", [&](Json& j) { spear(j)["walkSpeed"] = -1; }, "enemies[0].walkSpeed: must not be negative (it is -1)"},
      {"no health", [&](Json& j) { spear(j)["health"] = 0; }, "enemies[0].health: must be from 1 to 100000000 (it is 0)"},
      {"growl order", [&](Json& j) { spear(j)["soundAggressiveDelayMax"] = 1; },
       "must not be below \"soundAggressiveDelayMin\""},
      {"no animator", [&](Json& j) { spear(j)["animator"] = "animators/none"; },
       "no usable animator controller at \"animators/none\""},
      {"bullet lifetime", [](Json& j) { j["bullets"][0]["timeToLive"] = 0; }, "bullets[0].timeToLive: must be from 0.01 to 600 (it is 0)"},
  };
  for (const BadCase& c : cases) {
    Json j = Kinds();
    c.edit(j);
    game::EnemyKinds out;
    std::string error;
    EXPECT_FALSE(LevelData::ParseEnemyKinds(j.dump(), "kinds.json", out, error)) << c.name;
    EXPECT_EQ(error.rfind("kinds.json: ", 0), 0u) << c.name << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    // Several faults sit in the second enemy while the first is valid, so an empty list shows that
    // the good entry was not kept either.
    EXPECT_TRUE(out.enemies.empty());
  }
}

// The parser refuses what the tables above cannot write: a key given twice
// (the last would win and 9000 passes play) and names too long to show.
TEST_F(LevelDataTest, AKeyGivenTwiceOrAHugeNameIsRefusedInOneShortMessage) {
  // These edits work on text because a Json object holds a key once; setting it again would just
  // overwrite it. dump() writes no spaces and sorts the keys, which is why the snippets below read
  // "numberWaves":5 and the text begins with {"levels":.
  const std::string valid = Levels().dump();
  auto edited = [&valid](const std::string& from, const std::string& to) {
    std::string text = valid;
    // Finds the first match. "Enemies/Grunt" occurs in both levels, so the one in level 1 is
    // replaced, and the messages below name levels[0].
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // The two names fall on either side of the 256-byte limit: 1 << 20 is 1048576 bytes and is
  // refused for its length, while 200 bytes pass that check and fail as an unknown kind. Both
  // messages show the first 40 characters and an ellipsis.
  const std::string huge(1 << 20, 'G'), longName(200, 'G');
  const std::pair<std::string, std::string> cases[] = {
      {edited(R"("numberWaves":5)", R"("numberWaves":3,"numberWaves":9000)"),
       R"(levels-test.json: levels[0].Waves[0].enemySpawns[0]: the key "numberWaves" is given twice)"},
      {edited(R"({"levels":)", R"({"spawnPoints":[[0,0]],"levels":)"),
       R"(levels-test.json: the key "spawnPoints" is given twice)"},
      {edited(R"("Enemies/Grunt")", "\"" + huge + "\""),
       "levels-test.json: levels[0].Waves[0].enemySpawns[0].enemy[0]: is a text of 1048576 bytes, more than the 256 "
       "allowed (\"" + std::string(40, 'G') + "…\")"},
      {edited(R"("Enemies/Grunt")", "\"" + longName + "\""),
       "levels-test.json: levels[0].Waves[0].enemySpawns[0].enemy[0]: unknown enemy kind \"" + std::string(40, 'G') +
           "…\""},
  };
  for (const auto& [text, message] : cases) {
    game::LevelSet out;
    std::string error;
    EXPECT_FALSE(LevelData::ParseLevels(text, "levels-test.json", out, error));
    // Full equality also proves that the message stays short: the huge name must not appear in it
    // beyond its first 40 characters.
    EXPECT_EQ(error, message);
    EXPECT_TRUE(out.levels.empty());
  }
}

TEST_F(LevelDataTest, AMissingOrBadFileStopsTheLoadWithOneMessage) {
  std::string error;
  EXPECT_FALSE(LevelData::LoadAll(error));  // the scratch assets folder has no data
  // With both files absent the message names enemies.json, so the kinds are read before the
  // levels. The levels need that order, since their enemy names are checked against the registered
  // kinds.
  EXPECT_EQ(error.rfind("data/enemies.json: the file cannot be read", 0), 0u) << error;
  // The failure is logged as well as returned, and a single time.
  EXPECT_EQ(platform::Log::Count("data/enemies.json"), 1u);
  EXPECT_EQ(game::GameLevelSetup::Instance(), nullptr);

  // An ofstream creates no folders, so data and data/levels must exist before the files are
  // written.
  std::filesystem::create_directories(assets_ / "data" / "levels");
  // The temporary stream closes at the end of the statement, so the contents are on disk before
  // LoadAll() reads them. This file is valid, which lets the load go on to the levels.
  std::ofstream(assets_ / "data" / "enemies.json") << Kinds().dump();
  Json levels = Levels();
  levels["levels"][0]["Waves"][0]["enemySpawns"][0]["enemy"][0] = "Enemies/Ghost";
  std::ofstream(assets_ / "data" / "levels" / "levels.json") << levels.dump();
  EXPECT_FALSE(LevelData::LoadAll(error));
  // The error string still held the first message; the new one must replace it, not be added to
  // it.
  EXPECT_EQ(error,
            "data/levels/levels.json: levels[0].Waves[0].enemySpawns[0].enemy[0]: unknown enemy kind \"Enemies/Ghost\"");
  // Good enemy kinds are not enough: the level setup must not exist until the levels have been
  // accepted too.
  EXPECT_EQ(game::GameLevelSetup::Instance(), nullptr) << "no battle on bad data";
}

}  // namespace
