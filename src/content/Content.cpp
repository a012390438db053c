/*
 * Turns four JSON texts (enemies, levels, soldiers, economy) into one BattleContent and registers
 * the templates, scenes and layouts the game builds from. RegisterContent reads the files and
 * passes them to RegisterContentFrom, which parses into a local value and moves it into the shared
 * object behind Loaded() once all four have passed. LoadedContent, BattlePreloadList and
 * EnsureStartupObjects read that shared object, so registration has to come first. A failure
 * travels back as false with its message in `error`, and the steps after it are skipped.
 */
#include "content/Content.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <optional>

#include "battle/GameLevelSetup.h"
#include "battle/GameMode.h"
#include "common/SceneNames.h"
#include "content/ArsenalTemplates.h"
#include "content/BattleHud.h"
#include "content/BattlePanelTemplates.h"
#include "content/BattleField.h"
#include "content/BattleScene.h"
#include "content/DailyPanels.h"
#include "content/DrawPanels.h"
#include "content/EconomyData.h"
#include "content/EffectTemplates.h"
#include "content/EnemyLook.h"
#include "content/NativeAdCanvases.h"
#include "content/SkinData.h"
#include "content/SkinScenes.h"
#include "content/StartupScenes.h"
#include "localisation/LanguageManager.h"
#include "localisation/Texts.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resets.h"
#include "platform/physics/LayerMask.h"
#include "progression/Upgrades.h"

namespace game {

namespace BattleField {
void NameLayers() {
  platform::Layers::SetName(kEnemyLayer, kEnemyLayerName);
  platform::Layers::SetName(kFortressLayer, kFortressLayerName);
  platform::Layers::SetName(kSlotLayer, kSlotLayerName);
  platform::Layers::SetName(kEnemyBulletLayer, kEnemyBulletLayerName);
  platform::Layers::SetName(kPlayerBulletLayer, kPlayerBulletLayerName);
}
}  // namespace BattleField

namespace {

// A function-local static is built on first use, so it is ready whatever order the program's other
// statics start in. It stays the same object for the whole run: a reload or reset replaces its
// contents, not its address.
BattleContent& Loaded() {
  static BattleContent content;
  return content;
}

// Sets `error` only on failure and leaves the logging to the caller.
std::optional<std::string> Read(std::string_view file, std::string& error) {
  std::optional<std::string> text = platform::Assets::ReadText(file);
  if (!text) error = fmt::format("{}: the file cannot be read (under {})", file, platform::Assets::Root().string());
  return text;
}

}  // namespace

bool RegisterContentFrom(std::string_view enemiesJson, std::string_view levelsJson, std::string_view soldiersJson,
                         std::string_view economyJson, std::string& error) {
  // The data files refer to collision layers and templates by name, so the layers, effects and
  // weapons are registered before any of the files is parsed.
  BattleField::NameLayers();
  Effects::RegisterEffectTemplates();
  Arsenal::RegisterArsenalTemplates();
  BattleContent content;
  // The texts first: the layout documents are checked against them.
  bool ok = Texts::Load(error) && LevelData::ParseEnemyKinds(enemiesJson, LevelData::kEnemiesFile, content.kinds, error);
  if (ok) {
    // Has to come before the loop below, which registers a second builder under the same paths; in
    // the other order the undressed one would be the last registered.
    LevelData::RegisterEnemyKinds(content.kinds);
    // The same identities, dressed for the field.
    for (const EnemyKindDef& e : content.kinds.enemies)
      platform::Templates::Register(e.path, [e](platform::GameObject& go) {
        // `e` is captured by value because the builder runs long after `content`, a local here,
        // has been moved from and destroyed.
        BuildEnemyKind(go, e);
        DressEnemy(go, e);
      });
    // An enemy that has left the battle is parked and comes back as the next
    // one of its kind, exactly as a new one would (platform::Templates::KeepForReuse).
    for (const EnemyKindDef& e : content.kinds.enemies) platform::Templates::KeepForReuse(e.path);
    // The && chain stops at the first bad file, so `error` keeps that file's message instead of a
    // later one's.
    ok = LevelData::ParseLevels(levelsJson, LevelData::kLevelsFile, content.levels, error) &&
         SoldierData::Parse(soldiersJson, SoldierData::kFile, content.soldiers, error) &&
         EconomyData::Parse(economyJson, EconomyData::kFile, content.economy, error);
  }
  if (!ok) {
    platform::Log::Error(error);
    return false;
  }
  // These three calls read `content`, so they must stay above the std::move below, which leaves it
  // without its data.
  SoldierData::RegisterBullets(content.soldiers);
  SoldierData::SetLoaded(content.soldiers);
  Upgrades::SetEconomy(content.economy);
  // Reached only when every text has parsed: after a parse failure, Loaded() still holds what it
  // held before, although the layers and some templates are already registered.
  Loaded() = std::move(content);
  platform::SceneManager::Register(std::string(Scenes::Playing), BattleScene::kBuildIndex, BattleScene::Build);
  if (!BattleScene::Register(error) || !BattleHud::Register(error) || !BattlePanelTemplates::Register(error) || !RegisterStartupScenes(error)) {
    platform::Log::Error(error);
    return false;
  }
  // The home's daily panels, draws, skin shops and native ads: their documents are read now, so a broken one
  // stops the start as the battle data does.
  if (!DailyPanels::RegisterLayouts(error) || !DrawPanels::RegisterLayouts(error) ||
      !SkinScenes::RegisterLayouts(error) || !RegisterNativeAdLayouts(error)) {
    platform::Log::Error(error);
    return false;
  }
  return true;
}

// Each read depends on the one before it, so the first unreadable file turns all later ones into
// nullopt. Testing `economy` alone therefore covers all four, and `error` names the file that
// failed.
bool RegisterContent(std::string& error) {
  std::optional<std::string> enemies = Read(LevelData::kEnemiesFile, error);
  std::optional<std::string> levels = enemies ? Read(LevelData::kLevelsFile, error) : std::nullopt;
  std::optional<std::string> soldiers = levels ? Read(SoldierData::kFile, error) : std::nullopt;
  std::optional<std::string> economy = soldiers ? Read(EconomyData::kFile, error) : std::nullopt;
  if (!economy) {
    platform::Log::Error(error);
    return false;
  }
  return RegisterContentFrom(*enemies, *levels, *soldiers, *economy, error) && SkinData::Load(error);
}

const BattleContent& LoadedContent() { return Loaded(); }

// Gives each template one entry, however many kinds ask for it, with the largest count requested
// rather than the sum: a spark asked for at 24 and later at 12 stays at 24.
std::vector<std::pair<const platform::Template*, int>> BattlePreloadList() {
  std::vector<std::pair<const platform::Template*, int>> out;
  auto add = [&out](const std::string& path, int copies) {
    // A path with no registered template is skipped without a message, so the list never holds a
    // null template.
    const platform::Template* t = platform::Templates::Find(path);
    if (!t) return;
    // Compares template pointers, not paths. The linear search is repeated for every request,
    // which suits a short list built before a battle.
    for (auto& entry : out)
      if (entry.first == t) {
        entry.second = std::max(entry.second, copies);
        return;
      }
    out.emplace_back(t, copies);
  };
  // Labels and the commonest sparks are needed by the dozen.
  add(Effects::kFloatingText, 48);
  add(Effects::kHitSpark, 24);
  add(Effects::kBlood, 24);
  add(Effects::kArrowHit, 16);
  add(Effects::kFrostHit, 8);
  add(Effects::kExplosion, 12);
  add(Effects::kBigExplosion, 4);
  add(Effects::kSmoke, 16);
  add(Effects::kUpgrade, 4);
  add(Effects::kBlast, 6);
  add(Arsenal::kNormalArrow, 16);
  add(Arsenal::kFreezeArrow, 4);
  add(Arsenal::kLightningArrow, 4);
  add(Arsenal::kPoisonArrow, 4);
  const BattleContent& c = Loaded();
  for (const EnemyKindDef& e : c.kinds.enemies)
    for (const std::string& p : PooledTemplatesOf(e)) add(p, 12);
  for (const BulletKindDef& b : c.kinds.bullets) {
    add(b.path, 24);
    for (const std::string& p : PooledTemplatesOf(b)) add(p, 12);
  }
  // Unlike the enemies' bullets above, these add only their pooled effects here; the bullets
  // themselves come in through the soldiers that fire them. Two soldiers sharing a bullet still
  // give one entry of 24.
  for (const BulletKindDef& b : c.soldiers.bullets)
    for (const std::string& p : PooledTemplatesOf(b)) add(p, 12);
  for (const SoldierDef& s : c.soldiers.soldiers) add(s.bullet, 24);
  return out;
}

// Each object is looked for before it is made, so a second call adds nothing. `developerOverlay`
// therefore counts only when this call creates the GameMode.
void EnsureStartupObjects(bool developerOverlay) {
  if (!platform::FindObjectOfType<LanguageManager>(true))
    platform::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  if (!GameMode::Instance()) {
    platform::CreateBuilt("GameMode", [developerOverlay](platform::GameObject& go) {
      go.AddComponent<GameMode>()->showInfor = developerOverlay;
    });
  }
  // Takes the levels from the loaded content; before registration that set would be empty.
  if (!GameLevelSetup::Instance()) LevelData::CreateLevelSetup(Loaded().levels);
}

namespace {
// The variable exists for its initialiser, which registers the reset as the program starts. A Game
// reset empties the content in place, so pointers kept to its kinds or levels must not outlive it.
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "battle content", [] { Loaded() = {}; });
}  // namespace

}  // namespace game
