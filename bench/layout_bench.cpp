// What screens as documents cost: reading and checking the layout documents
// registered with the content (done once a start), building one dialog, the
// prize dialog, from its document against the same tree built by the helper
// calls the builder made before it had a document, and building the biggest
// documents of the home screen: the home page and the level map (thirty level
// buttons with their stars).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/HomeArt.h"
#include "content/HomePanels.h"
#include "content/HomeScene.h"
#include "content/Layout.h"
#include "content/StartupScenes.h"
#include "content/UiBuilder.h"
#include "panels/TipsPanel.h"
#include "localisation/Texts.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "platform/systems/StandardSystems.h"

namespace {

struct Headless {
  std::unique_ptr<platform::Engine> engine;
  Headless() {
    platform::Log::SetConsole(false);
    engine = std::make_unique<platform::Engine>(platform::EngineOptions{});
    platform::Prefs::OpenInMemory();
    platform::StandardSystemsOptions services;
    services.script = false;
    services.render = false;
    platform::AddStandardSystems(*engine, std::move(services));
    std::string error;
    if (!game::Texts::Load(error) || !game::RegisterStartupScenes(error)) platform::Log::Error(error);
    game::RegisterHomeScene(30);
  }
};

void BM_RegisterStartupDocuments(benchmark::State& state) {
  Headless h;
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(game::RegisterStartupScenes(error));
  state.SetLabel(std::to_string(game::ui::Layout::Files().size()) + " documents, parsed and checked");
}
BENCHMARK(BM_RegisterStartupDocuments)->Unit(benchmark::kMicrosecond);

// The home screen's share of them: the home page, the two gift dialogs, the
// map and its level button.
void BM_RegisterHomeDocuments(benchmark::State& state) {
  Headless h;
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(game::RegisterHomeLayouts(error));
  state.SetLabel("5 documents");
}
BENCHMARK(BM_RegisterHomeDocuments)->Unit(benchmark::kMicrosecond);

void BM_PrizeDialogFromDocument(benchmark::State& state) {
  Headless h;
  const platform::Template* tips = platform::Templates::Find("UI/TipsPanel");
  for (auto _ : state) {
    platform::GameObject* go = platform::Instantiate(tips);
    benchmark::DoNotOptimize(go);
    platform::Destroy(go);
    h.engine->Step(1.0f / 60);
  }
}
BENCHMARK(BM_PrizeDialogFromDocument)->Unit(benchmark::kMicrosecond);

// One copy of a home-screen panel's template, built and destroyed.
void BuildPanel(benchmark::State& state, const char* path) {
  Headless h;
  const platform::Template* panel = platform::Templates::Find(path);
  for (auto _ : state) {
    platform::GameObject* go = platform::Instantiate(panel);
    benchmark::DoNotOptimize(go);
    platform::Destroy(go);
    h.engine->Step(1.0f / 60);
  }
}
void BM_HomePage(benchmark::State& state) { BuildPanel(state, "UI/MainPanel"); }
BENCHMARK(BM_HomePage)->Unit(benchmark::kMicrosecond);
void BM_LevelMap(benchmark::State& state) { BuildPanel(state, "UI/MapPanel"); }
BENCHMARK(BM_LevelMap)->Unit(benchmark::kMicrosecond);

// The prize dialog as its builder made it before the document: the same
// elements, places and texts, by helper calls with the numbers in the code.
void BuildTipsInCode(platform::GameObject& go) {
  using game::ui::Mid;
  namespace HomeArt = game::HomeArt;
  game::HomePanels::Frame f = game::HomePanels::BuildFrame(go, 0.55f, {560, 440}, HomeArt::kDialog);
  auto* tips = go.AddComponent<game::TipsPanel>();
  tips->formTransForm = f.form->transform();
  platform::Transform* form = f.form->transform();
  platform::GameObject* ribbon = game::ui::ImageBox("Ribbon", form, Mid(0, 205, 560, 122), HomeArt::kRibbon);
  game::ui::Outlined("Title", ribbon->transform(), Mid(0, 10, 420, 70), game::Texts::Get("prize.title"), 42);
  game::ui::ImageBox("Rays", form, Mid(0, 45, 320, 320), HomeArt::kRays, platform::Color(1, 1, 1, 0.6f));
  platform::GameObject* prize = game::ui::ImageBox("Prize", form, Mid(0, 45, 180, 150), HomeArt::kPrizeCoins);
  tips->image = prize->GetComponent<platform::Image>();
  tips->countText = game::ui::Outlined("Count", form, Mid(0, -60, 400, 60), "0", 46, game::ui::kGold);
  platform::Button* get = game::ui::ButtonBox("Get", form, Mid(0, -135, 230, 80), HomeArt::kButtonGreen, nullptr);
  game::ui::Outlined("Caption", get->transform(), Mid(0, 4, 190, 48), game::Texts::Get("prize.collect"), 28);
  tips->getBtn = get;
  tips->sprites = {HomeArt::kPrizeCoins, HomeArt::kPrizeBrawns};
  tips->buttons = {get->gameObject()};
}

void BM_PrizeDialogInCode(benchmark::State& state) {
  Headless h;
  const platform::Template* tips = platform::Templates::Register("bench/TipsInCode", BuildTipsInCode);
  for (auto _ : state) {
    platform::GameObject* go = platform::Instantiate(tips);
    benchmark::DoNotOptimize(go);
    platform::Destroy(go);
    h.engine->Step(1.0f / 60);
  }
}
BENCHMARK(BM_PrizeDialogInCode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
